/*
 * Turns the command line, without the program's name, into one Options value, and composes the
 * texts for --help and --version. ParseOptions walks the arguments once, and a chain of
 * comparisons hands a flag's value to a small parser that converts it and checks its range.
 * Whatever cannot be accepted leaves as a UsageError, so a caller gets either a complete Options
 * or none. The parsers keep no state between calls. The limits they enforce are typed again in
 * their messages and in UsageText, so the numbers must change together.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <type_traits>
#include <utility>

#include "app/folders.h"
#include "app/version.h"
#include "engine/render/multisampling.h"

namespace App {
namespace {

// Does not return, so the code after a call runs only for text that passed the check.
[[noreturn]] void NotANumber(const std::string& flag, const std::string& text) {
    throw UsageError(flag + " expects a number, got \"" + text + "\"");
}

// Decimal notation only, as std::from_chars reads it: no leading blanks or '+', no hex.
double ParseDecimal(const std::string& flag, const std::string& text) {
    // The filter also keeps out "inf" and "nan", which strtod would accept, so no caller receives
    // a NaN.
    if (text.empty() || text.find_first_not_of("0123456789.-eE") != std::string::npos)
        NotANumber(flag, text);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use. "1-2" passes the filter but stops after
    // the 1, and "." converts nothing, so in both cases `end` falls short of the text's end.
    if (end != text.c_str() + text.size())
        NotANumber(flag, text);
    // A number too large for a double, such as "1e999", arrives here as infinity and not as an
    // error, so the caller's range check has to refuse it.
    return value;
}

template <class T>
T ParseNumber(const std::string& flag, const std::string& text) {
    // Floating-point std::from_chars is missing from some standard libraries (older libc++).
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(ParseDecimal(flag, text));
    } else {
        T value{};
        const char* end = text.data() + text.size();
        auto [ptr, error] = std::from_chars(text.data(), end, value);
        // The error code covers text that does not start with a number and values outside T, such
        // as 3000000000 for a 32-bit int; `ptr` short of `end` catches a tail, as in "12abc". An
        // unsigned T takes no minus sign, so a seed of -1 is refused and does not wrap around.
        if (error != std::errc() || ptr != end)
            NotANumber(flag, text);
        return value;
    }
}

// Splits at the first 'x': "800x600" gives 800 and 600, while "800x" and "800x600x2" fail in
// ParseNumber, because the second part is empty or has a tail.
void ParseSize(const std::string& text, Options& options) {
    const auto x = text.find('x');
    if (x == std::string::npos)
        throw UsageError("--size expects WxH, got \"" + text + "\"");
    options.width = ParseNumber<int>("--size", text.substr(0, x));
    options.height = ParseNumber<int>("--size", text.substr(x + 1));
    options.sizeGiven = true;
    // The numbers are already stored when they are checked. That does no harm as long as the throw
    // discards the Options that ParseOptions is building.
    if (options.width < 16 || options.height < 16 || options.width > 16384 ||
        options.height > 16384) {
        throw UsageError("--size must be between 16x16 and 16384x16384");
    }
}

float ParseViewDensity(const std::string& text) {
    const double density = ParseNumber<double>("--view-density", text);
    // Zero is a setting of its own, apart from the range, so the gap between is refused: 0 and 1.5
    // pass, 0.5 throws.
    if (!(density == 0.0 || (density >= 1.0 && density <= 4.0)))
        throw UsageError("--view-density must be 0 or 1 to 4 pixels per point, got \"" + text +
                         "\"");
    return static_cast<float>(density);
}

int ParseSamples(const std::string& text) {
    const int samples = ParseNumber<int>("--msaa", text);
    // The accepted counts come from the engine's list, but the message below spells them out and
    // has to follow any change to it.
    for (const int choice : Engine::kSampleChoices) {
        if (samples == choice)
            return samples;
    }
    throw UsageError("--msaa must be 0, 2, 4 or 8 samples per pixel, got \"" + text + "\"");
}

PilotKind ParsePilot(const std::string& text) {
    if (const std::optional<PilotKind> kind = PilotNamed(text))
        return *kind;
    throw UsageError("--bot takes skilled, casual, careless or still, got \"" + text + "\"");
}

}  // namespace

// A later argument overwrites an earlier one, so of two --seed options the last one holds. --help
// and --version only set a field and the loop goes on, so a bad argument after them still throws.
Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--flag=value" is "--flag value"; only a long option may carry a value this way.
        std::string flag = args[i];
        std::optional<std::string> attached;
        // Only the first '=' splits, so "--data-dir=a=b" names the folder "a=b". The flag is cut
        // back to its bare name for the comparisons and messages below. "-h=1" stays whole and
        // ends as an unknown argument.
        if (const auto equals = flag.find('='); flag.starts_with("--") && equals != flag.npos) {
            attached = flag.substr(equals + 1);
            flag.resize(equals);
        }
        // Hands out the attached value if there is one and empties `attached`, which the check at
        // the end of the loop relies on. Otherwise it takes the following argument and advances
        // `i`, so that the loop does not read the value as a flag. It does not look at how that
        // argument begins: "--seed --bot" fails as a number and does not start the bot.
        auto next = [&]() -> std::string {
            if (attached)
                return *std::exchange(attached, std::nullopt);
            if (i + 1 >= args.size())
                throw UsageError(flag + " needs a value");
            return args[++i];
        };
        // A path given as "" would be taken as no path at all and the option ignored.
        auto path = [&](const char* what) {
            std::string value = next();
            if (value.empty())
                throw UsageError(flag + " needs a " + what + ", not an empty name");
            return value;
        };
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--bot") {
            options.bot = true;
            // Calling next() here would swallow the argument after a plain --bot. As it is, only
            // the attached form names a pilot, and "--bot casual" fails on "casual" as an unknown
            // argument.
            if (attached)
                options.pilot = ParsePilot(*std::exchange(attached, std::nullopt));
        } else if (flag == "--gles") {
            options.gles = true;
        } else if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--version") {
            options.version = true;
        } else if (flag == "--fullscreen") {
            options.fullscreen = true;
        } else if (flag == "--verbose") {
            options.verbose = true;
        } else if (flag == "--quiet") {
            options.quiet = true;
        } else if (flag == "--frames") {
            options.frames = ParseNumber<std::int64_t>(flag, next());
            if (*options.frames < 0)
                throw UsageError("--frames must not be negative");
        } else if (flag == "--fixed-dt") {
            options.fixedDt = ParseNumber<double>(flag, next());
            // Both ends are included: 0.0001 and 1 pass. Infinity, which ParseDecimal can return,
            // is refused here.
            if (!(*options.fixedDt >= kShortestFixedDt) || !std::isfinite(*options.fixedDt) ||
                *options.fixedDt > 1.0) {
                throw UsageError(
                    "--fixed-dt must be a frame time in seconds, at least 0.0001 and at most 1");
            }
        } else if (flag == "--seed") {
            options.seed = ParseNumber<std::uint64_t>(flag, next());
        } else if (flag == "--data-dir") {
            options.dataDir = path("folder");
        } else if (flag == "--assets") {
            options.assetDir = path("folder");
        } else if (flag == "--screenshot") {
            options.screenshot = path("file");
        } else if (flag == "--gallery") {
            options.gallery = path("folder");
        } else if (flag == "--msaa") {
            options.msaa = ParseSamples(next());
        } else if (flag == "--view-density") {
            options.maxViewDensity = ParseViewDensity(next());
        } else if (flag == "--frame-times") {
            options.frameTimes = path("file");
        } else if (flag == "--size") {
            ParseSize(next(), options);
        } else {
            // Words that are no option at all, such as a bare file name, end up here too.
            throw UsageError("unknown argument \"" + flag + "\" (see --help)");
        }
        // A value still attached was claimed by no branch, as in "--headless=1". A new option with
        // a value must fetch it through next() or empty `attached` itself, or its "=" form fails
        // here.
        if (attached)
            throw UsageError(flag + " takes no value");
    }
    // Checked after the loop, so the order of the two flags does not matter.
    if (options.verbose && options.quiet)
        throw UsageError("--verbose and --quiet exclude each other");
    return options;
}

// The two folders are asked for at each call, while the defaults, such as 540x960, are typed in
// and must follow the Options fields.
std::string UsageText() {
    return "usage: munchfire [options]\n"
           "  --headless         run with no window, no GPU and no sound device\n"
           "  --bot[=PILOT]      let the built-in player play; PILOT is skilled (the\n"
           "                     default), casual (new to the game), careless (runs into\n"
           "                     the enemies) or still (never moves)\n"
           "  --gles             draw through OpenGL ES 3.0 (the browser's WebGL 2 path)\n"
           "  --frames N         stop after N frames\n"
           "  --fixed-dt S       step a constant frame time of S seconds (0.0001 to 1)\n"
           "  --seed N           fix chance (0 to 18446744073709551615)\n"
           "  --data-dir DIR     keep the save files in DIR\n"
           "  --assets DIR       read the assets from DIR (also $MUNCHFIRE_ASSETS)\n"
           "  --screenshot FILE  write the last frame as a PNG\n"
           "  --size WxH         window size in pixels (default 540x960, or smaller to fit\n"
           "                     90% of the display's height)\n"
           "  --gallery DIR      render every item level and palette to PNG files in DIR\n"
           "  --msaa N           smooth the 3D view's edges with N samples per pixel (0, 2,\n"
           "                     4 or 8; default 4, or 0 on a software renderer)\n"
           "  --view-density N   draw the 3D view at no more than N pixels per point (1 to\n"
           "                     4; 0 for all the screen has, the default but in a browser)\n"
           "  --frame-times FILE write each frame's time in ms and the phase it showed to\n"
           "                     FILE at the end\n"
           "  --fullscreen       start on the whole screen\n"
           "  --verbose          log information lines too\n"
           "  --quiet            log errors only\n"
           "  --version          print the version and stop\n"
           "  --help             print this text and stop\n"
           "A value may also be given as --option=value.\n"
           "\n"
           "Saves go to " +
           DefaultDataFolder().string() +
           " unless --data-dir names another folder.\n"
           "Each run logs to " +
           (DefaultLogFolder() / "munchfire.log").string() +
           ";\nthe two runs before it are kept as munchfire.log.1 and .2.\n"
           "\n"
           "Controls:\n"
           "  merge phase  click or tap \"Buy food\" and \"Buy drink\", drag an item onto an\n"
           "               equal one to merge them or onto the bin to sell it, then \"FIGHT!\"\n"
           "  arena        run with WASD or the arrow keys, a gamepad's left stick, or by\n"
           "               touching and dragging; the character aims and fires by itself\n"
           "  pause        Escape, the pause button or a gamepad's Start\n"
           "  menus        the consent dialog, the panels and their buttons take a click or\n"
           "               a tap; Enter, Space and a gamepad's A and B do not act on them yet\n"
           "  window       F11 or Alt+Enter switches between window and full screen;\n"
           "               closing the window saves and quits\n"
           "\n"
           "exit status:\n"
           "  0  the game ran and its progress is saved\n"
           "  1  the game could not start (for example a damaged asset, or no display:\n"
           "     --headless plays without one) or failed\n"
           "  2  the command line was not understood, or a folder or file it names cannot\n"
           "     be used\n"
           "  3  another game is using the data folder; nothing was touched\n"
           "  4  the game ran, but some progress could not be saved (full disk, read-only\n"
           "     data folder, or a save file that could not be read and was left alone)\n";
}

// MUNCHFIRE_VERSION must expand to a string literal, since the compiler joins it to its
// neighbours.
std::string VersionText() {
    return "munchfire " MUNCHFIRE_VERSION
           "\n"
           "Copyright (c) 2026 The Munchfire developers\n"
           "License: MIT <https://opensource.org/license/mit>; the DejaVu fonts it shows keep\n"
           "their own licence (Bitstream Vera).\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace App
