#include "app/start_paths.h"

#include <climits>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>
#if defined(__linux__)
#include <sys/vfs.h>
#endif

namespace App {
namespace {

namespace fs = std::filesystem;

// The longest file name the game puts in its data folder ("savesPlayerStats.tmp-xxxxxxxx" and
// the like) with room to spare: a folder whose own path leaves less than this would fail only at
// the first save.
constexpr std::size_t kRoomForFileNames = 128;
// The kernel's own folders: they hold no files that can be made, however writable they look.
constexpr long kProcMagic = 0x9fa0;
constexpr long kSysfsMagic = 0x62656572;
constexpr long kDevptsMagic = 0x1cd1;

[[noreturn]] void Refuse(const char* flag, const fs::path& path, const std::string& why) {
    throw UsageError(std::string(flag) + " " + path.string() + " " + why);
}

void CheckLength(const char* flag, const fs::path& path, std::size_t room) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error || absolute.native().size() + room >= PATH_MAX) {
        throw UsageError(std::string(flag) + " names a path of " +
                         std::to_string(absolute.native().size()) +
                         " characters, longer than this system's files may have");
    }
}

bool KernelFolder(const fs::path& folder) {
#if defined(__linux__)
    struct statfs info {};
    if (::statfs(folder.c_str(), &info) != 0)
        return false;
    const long type = static_cast<long>(info.f_type);
    return type == kProcMagic || type == kSysfsMagic || type == kDevptsMagic;
#else
    (void)folder;
    return false;
#endif
}

// A folder that is there or can be made; a read-only one passes, since the game plays on and
// says at the end that nothing was saved.
void CheckFolder(const char* flag, const fs::path& folder) {
    CheckLength(flag, folder, kRoomForFileNames);
    std::error_code error;
    if (fs::exists(folder, error) && !fs::is_directory(folder, error))
        Refuse(flag, folder, "is not a folder");
    if (!fs::is_directory(folder, error) && !fs::create_directories(folder, error))
        Refuse(flag, folder, "is no folder and cannot be made (" + error.message() + ")");
    if (KernelFolder(folder))
        Refuse(flag, folder, "is one of the system's own folders, where no file can be kept");
}

// A file that can be written when the run ends: its folder is there and writable, and the name
// is free or a writable file.
void CheckOutputFile(const char* flag, const fs::path& file) {
    CheckLength(flag, file, 0);
    std::error_code error;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error))
        Refuse(flag, file, "cannot be written: " + folder.string() + " is not a folder");
    if (fs::is_directory(file, error))
        Refuse(flag, file, "is a folder, not a file");
    const bool exists = fs::exists(file, error);
    if (::access((exists ? file : folder).c_str(), W_OK) != 0)
        Refuse(flag, file, "cannot be written (" + std::generic_category().message(errno) + ")");
}

}  // namespace

void CheckStartPaths(const Options& options) {
    if (!options.dataDir.empty())
        CheckFolder("--data-dir", options.dataDir);
    if (!options.gallery.empty())
        CheckFolder("--gallery", options.gallery);
    if (!options.screenshot.empty())
        CheckOutputFile("--screenshot", options.screenshot);
    if (!options.frameTimes.empty())
        CheckOutputFile("--frame-times", options.frameTimes);
}

}  // namespace App
