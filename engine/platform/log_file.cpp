/*
 * Writes the log to a file by installing itself as the Log's copy, so the usual sink or standard
 * error still gets each entry. Open creates the folder, rotates older files, starts a fresh one
 * and returns null after a warning if any of that fails.
 */
#include "engine/platform/log_file.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace Engine {
namespace {

std::filesystem::path Numbered(const std::filesystem::path& file, int number) {
    if (number == 0)
        return file;
    return std::filesystem::path(file.string() + "." + std::to_string(number));
}

// <name>.log.(kept-1) goes, every other one moves up a number, and <name>.log is free.
void Rotate(const std::filesystem::path& file, int kept, std::error_code& error) {
    // With `kept` 3, .log.2 is removed, .log.1 becomes .log.2 and .log becomes .log.1. A missing
    // file is no error here. With `kept` 1 this removes .log itself and the loop does not run.
    std::filesystem::remove(Numbered(file, kept - 1), error);
    // Goes from the highest number down so that each target name is already free.
    for (int number = kept - 2; number >= 0 && !error; --number) {
        if (std::filesystem::exists(Numbered(file, number), error))
            std::filesystem::rename(Numbered(file, number), Numbered(file, number + 1), error);
    }
}

}  // namespace

std::unique_ptr<LogFile> LogFile::Open(const std::filesystem::path& folder, std::string_view name,
                                       int kept, std::string_view firstLine) {
    const std::filesystem::path file = folder / (std::string(name) + ".log");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // At least 1, as a smaller count would give a negative file number.
    if (!error)
        Rotate(file, std::max(kept, 1), error);
    std::ofstream out;
    if (!error)
        out.open(file, std::ios::trunc);
    if (error || !out) {
        Log::Warning("no log file in " + folder.string() + ": " +
                     (error ? error.message() : std::string("it cannot be written")));
        return nullptr;
    }
    out << firstLine << '\n' << std::flush;
    return std::unique_ptr<LogFile>(new LogFile(file, std::move(out)));
}

LogFile::LogFile(std::filesystem::path path, std::ofstream out)
    : path_(std::move(path)), out_(std::move(out)) {
    previous_ = Log::SetCopy([this](const LogEntry& entry) { Record(entry); });
}

LogFile::~LogFile() {
    // Runs before the members are destroyed, so no entry reaches a closed stream.
    Log::SetCopy(std::move(previous_));
}

// Flushed line by line, so that the file holds everything up to a crash.
void LogFile::Record(const LogEntry& entry) {
    out_ << '[' << Log::LevelName(entry.level) << "] " << entry.message << '\n' << std::flush;
}

}  // namespace Engine
