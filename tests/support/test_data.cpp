/*
 * Resolves names under the compiled-in data directory and reads files whole, checking each path
 * before handing it out.
 */
#include "support/test_data.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace TestData {
namespace {

std::runtime_error Unreadable(const std::filesystem::path& path) {
    return std::runtime_error("test data file missing or unreadable: " + path.string());
}

}  // namespace

std::filesystem::path File(std::string_view relative) {
    const std::filesystem::path path = std::filesystem::path(MUNCHFIRE_TEST_DATA_DIR) / relative;
    std::error_code error;
    // With an error code, a failed status query counts as "not a regular file" instead of throwing
    // its own error; the trial open catches a file that exists but may not be read.
    if (!std::filesystem::is_regular_file(path, error) || !std::ifstream(path, std::ios::binary))
        throw Unreadable(path);
    return path;
}

std::string Read(std::string_view relative) {
    const std::filesystem::path path = File(relative);
    // Binary mode keeps line endings and other bytes exactly as stored.
    std::ifstream file(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        throw Unreadable(path);
    return bytes;
}

}  // namespace TestData
