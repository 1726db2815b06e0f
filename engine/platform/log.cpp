/*
 * Routes log entries from any thread to an optional copy and then to either the installed sink or
 * standard error. One process-wide state, guarded by one mutex, holds both callbacks and the
 * minimum level. LogCapture builds on this by swapping in a sink of its own and putting the former
 * one back when it is destroyed.
 */
#include "engine/platform/log.h"

#include <algorithm>
#include <iostream>
#include <mutex>

namespace Engine {

namespace {

struct LogState {
    // Saves are written and logged on a thread of their own. Recursive, since a sink may log.
    std::recursive_mutex mutex;
    Log::Sink sink;
    Log::Sink copy;
    LogLevel minimum = LogLevel::Info;
};

LogState& State() {
    // Built on first use, so logging works even during the start-up of other static objects.
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Comes before the sink's early return and the level test, so neither can keep an entry from
    // the copy.
    if (state.copy)
        state.copy(LogEntry{level, std::string(message)});
    if (state.sink) {
        state.sink(LogEntry{level, std::string(message)});
        return;
    }
    // Relies on the enumerators rising in severity: with a minimum of Warning (1), Info (0) is
    // dropped and Error (2) is printed.
    if (static_cast<int>(level) < static_cast<int>(state.minimum))
        return;
    std::cerr << "[" << LevelName(level) << "] " << message << '\n';
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    Sink previous = std::move(State().sink);
    State().sink = std::move(sink);
    return previous;
}

Log::Sink Log::SetCopy(Sink copy) {
    std::lock_guard lock(State().mutex);
    Sink previous = std::move(State().copy);
    State().copy = std::move(copy);
    return previous;
}

void Log::SetShowInfo(bool show) {
    SetMinimumLevel(show ? LogLevel::Info : LogLevel::Warning);
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](const LogEntry& entry) { entries_.push_back(entry); });
}

LogCapture::~LogCapture() {
    // Captures that overlap must end in reverse order, since each puts back the sink it found.
    Log::SetSink(std::move(previous_));
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [level](const LogEntry& e) { return e.level == level; }));
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

}  // namespace Engine
