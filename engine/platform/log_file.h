#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/log.h"

namespace Engine {

/// The log of this run in a file, beside those of the runs before it: `<name>.log` is this
/// run's, `<name>.log.1` the one before, and so on; the oldest beyond `kept` files is dropped.
/// While it lives, every log entry (information lines too) is written to it, whatever reaches
/// standard error. A folder that cannot be written leaves the game without a log file, never
/// stops it.
class LogFile {
public:
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// Rotates the older files, opens `<folder>/<name>.log` with `firstLine` at its top and
    /// starts recording. Null, with a warning logged, where the folder or the file cannot be made.
    static std::unique_ptr<LogFile> Open(const std::filesystem::path& folder, std::string_view name,
                                         int kept, std::string_view firstLine);

    const std::filesystem::path& Path() const { return path_; }

private:
    LogFile(std::filesystem::path path, std::ofstream out);
    void Record(const LogEntry& entry);

    std::filesystem::path path_;
    std::ofstream out_;
    Log::Sink previous_;
};

}  // namespace Engine
