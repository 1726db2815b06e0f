#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/pilot/pilot.h"

namespace App {

/// A command line the application cannot run with; the message says which argument and why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the command line asks for. Every field has the value a plain start uses.
struct Options {
    bool headless = false;
    bool bot = false;
    /// Who plays when `bot` is set (`--bot=casual`).
    PilotKind pilot = PilotKind::SKILLED;
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    /// Info lines too (`--verbose`), or errors only (`--quiet`).
    bool verbose = false;
    bool quiet = false;
    /// Draw through OpenGL ES 3.0, the browser's WebGL 2 path, instead of OpenGL 3.3 core.
    bool gles = false;
    /// Stop after this many frames; none runs until the window closes.
    std::optional<std::int64_t> frames;
    /// A constant frame time in seconds instead of the wall clock, from kShortestFixedDt to 1.
    std::optional<double> fixedDt;
    std::uint64_t seed = 1;
    std::string dataDir;
    std::string assetDir;
    std::string screenshot;
    /// Render the gallery of looks into this folder instead of playing.
    std::string gallery;
    /// Samples per pixel for the 3D view (0, 2, 4 or 8); none lets the renderer choose.
    std::optional<int> msaa;
    /// The most pixels per window coordinate the 3D view draws at (0: all the screen has);
    /// unset, the platform's choice (the browser build limits it on phones' dense screens).
    std::optional<float> maxViewDensity;
    /// Write every frame's time and phase to this file at the end of the run.
    std::string frameTimes;
    int width = 540;
    int height = 960;
    /// Whether `--size` set width and height; otherwise the window shrinks to fit the display.
    bool sizeGiven = false;
};

/// The shortest `--fixed-dt`: shorter steps vanish against the game's clocks in float.
inline constexpr double kShortestFixedDt = 0.0001;

/// Reads `--headless`, `--bot[=PILOT]`, `--frames N`, `--fixed-dt S`, `--seed N`, `--data-dir DIR`,
/// `--assets DIR`, `--screenshot FILE`, `--size WxH`, `--msaa N`, `--frame-times FILE`,
/// `--fullscreen`, `--verbose`, `--quiet`, `--version`, `--gles` and `--help`; a value may also
/// follow as `--flag=value`. Throws UsageError.
Options ParseOptions(const std::vector<std::string>& args);

/// The text that `--help` prints: the options, where the saves go and the controls.
std::string UsageText();

/// The line that `--version` prints.
std::string VersionText();

}  // namespace App
