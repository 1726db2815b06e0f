#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace App {
namespace {

[[noreturn]] void NotANumber(const std::string& flag, const std::string& text) {
    throw UsageError(flag + " expects a number, got \"" + text + "\"");
}

// Decimal notation only, as std::from_chars reads it: no leading blanks or '+', no hex.
double ParseDecimal(const std::string& flag, const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789.-eE") != std::string::npos)
        NotANumber(flag, text);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size())
        NotANumber(flag, text);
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
        if (error != std::errc() || ptr != end)
            NotANumber(flag, text);
        return value;
    }
}

void ParseSize(const std::string& text, Options& options) {
    const auto x = text.find('x');
    if (x == std::string::npos)
        throw UsageError("--size expects WxH, got \"" + text + "\"");
    options.width = ParseNumber<int>("--size", text.substr(0, x));
    options.height = ParseNumber<int>("--size", text.substr(x + 1));
    if (options.width < 16 || options.height < 16 || options.width > 16384 ||
        options.height > 16384) {
        throw UsageError("--size must be between 16x16 and 16384x16384");
    }
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto next = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw UsageError(flag + " needs a value");
            return args[++i];
        };
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--bot") {
            options.bot = true;
        } else if (flag == "--gles") {
            options.gles = true;
        } else if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--frames") {
            options.frames = ParseNumber<std::int64_t>(flag, next());
            if (*options.frames < 0)
                throw UsageError("--frames must not be negative");
        } else if (flag == "--fixed-dt") {
            options.fixedDt = ParseNumber<double>(flag, next());
            if (!(*options.fixedDt > 0.0) || !std::isfinite(*options.fixedDt) ||
                *options.fixedDt > 1.0) {
                throw UsageError(
                    "--fixed-dt must be a frame time in seconds, above 0 and at most 1");
            }
        } else if (flag == "--seed") {
            options.seed = ParseNumber<std::uint64_t>(flag, next());
        } else if (flag == "--data-dir") {
            options.dataDir = next();
        } else if (flag == "--assets") {
            options.assetDir = next();
        } else if (flag == "--screenshot") {
            options.screenshot = next();
        } else if (flag == "--gallery") {
            options.gallery = next();
        } else if (flag == "--size") {
            ParseSize(next(), options);
        } else {
            throw UsageError("unknown argument \"" + flag + "\" (see --help)");
        }
    }
    return options;
}

std::string UsageText() {
    return "usage: munchfire [options]\n"
           "  --headless         run with no window, no GPU and no sound device\n"
           "  --bot              let the built-in player play\n"
           "  --gles             draw through OpenGL ES 3.0 (the browser's WebGL 2 path)\n"
           "  --frames N         stop after N frames\n"
           "  --fixed-dt S       step a constant frame time of S seconds\n"
           "  --seed N           fix chance\n"
           "  --data-dir DIR     keep the save files in DIR\n"
           "  --assets DIR       read the data assets from DIR\n"
           "  --screenshot FILE  write the last frame as a PNG\n"
           "  --size WxH         window size in pixels (default 540x960)\n"
           "  --gallery DIR      render every item level and palette to PNG files in DIR\n"
           "exit status:\n"
           "  0  the game ran and its progress is saved\n"
           "  1  the game could not start (for example a damaged asset) or failed\n"
           "  2  the command line was not understood\n"
           "  3  another game is using the data folder; nothing was touched\n"
           "  4  the game ran, but some progress could not be saved (full disk, read-only\n"
           "     data folder, or a save file that could not be read and was left alone)\n";
}

}  // namespace App
