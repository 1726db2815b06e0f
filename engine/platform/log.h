#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

/// The process-wide log. Entries go to standard error unless a sink is installed (tests install a
/// LogCapture); a copy of every entry may go elsewhere besides (the application's LogFile). Any
/// thread may write: one entry at a time reaches the sink and the copy.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    /// Replaces the sink and returns the previous one; an empty sink means standard error.
    static Sink SetSink(Sink sink);
    /// Replaces the copy, which sees every entry besides the sink or standard error, whatever
    /// their level; returns the previous one. Empty means no copy.
    static Sink SetCopy(Sink copy);
    /// "info", "warning" or "error", as the entries are written.
    static const char* LevelName(LogLevel level);
    /// When false, the default standard-error sink drops Info entries (headless runs stay quiet).
    static void SetShowInfo(bool show);
    /// The least severe level the default standard-error sink prints (Info prints everything,
    /// Error only errors). Installed sinks see every entry.
    static void SetMinimumLevel(LogLevel level);
};

/// Records every log entry while it lives and restores the previous sink when it goes.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    std::size_t Count(LogLevel level) const;
    /// True when some entry of `level` contains `text`.
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    Log::Sink previous_;
};

}  // namespace Engine
