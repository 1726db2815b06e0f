#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

// Saves log from their writer thread while the game logs from its own: every entry arrives
// whole, once, in the sink.
TEST(Log, EntriesFromSeveralThreadsEachArriveWholeAndOnce) {
    constexpr int kThreads = 4, kEntries = 500;
    LogCapture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kEntries; ++i)
                Log::Error("thread " + std::to_string(t) + " entry " + std::to_string(i));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::set<std::string> messages;
    for (const LogEntry& entry : log.Entries())
        messages.insert(entry.message);
    EXPECT_EQ(log.Entries().size(), static_cast<std::size_t>(kThreads * kEntries));
    EXPECT_EQ(messages.size(), static_cast<std::size_t>(kThreads * kEntries));
    EXPECT_TRUE(messages.contains("thread 3 entry 499"));
}

}  // namespace
}  // namespace Engine
