#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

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
    bool help = false;
    /// Draw through OpenGL ES 3.0, the browser's WebGL 2 path, instead of OpenGL 3.3 core.
    bool gles = false;
    /// Stop after this many frames; none runs until the window closes.
    std::optional<std::int64_t> frames;
    /// A constant frame time in seconds instead of the wall clock.
    std::optional<double> fixedDt;
    std::uint64_t seed = 1;
    std::string dataDir;
    std::string assetDir;
    std::string screenshot;
    /// Render the gallery of looks into this folder instead of playing.
    std::string gallery;
    int width = 540;
    int height = 960;
};

/// Reads `--headless`, `--bot`, `--gles`, `--frames N`, `--fixed-dt S`, `--seed N`, `--data-dir
/// DIR`,
/// `--assets DIR`, `--screenshot FILE`, `--size WxH` and `--help`. Throws UsageError.
Options ParseOptions(const std::vector<std::string>& args);

/// The text that `--help` prints.
std::string UsageText();

}  // namespace App
