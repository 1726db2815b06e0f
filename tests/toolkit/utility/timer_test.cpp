/*
 * Steps a countdown timer by hand and counts how often its Timeout event is raised. No world is
 * needed, because Start sets the remaining time and Update takes each step as an argument.
 */
#include <gtest/gtest.h>

#include "toolkit/utility/timer.h"

namespace Veltro::Utility {
namespace {

class TimerTest : public ::testing::Test {
protected:
    TimerTest() {
        timer.Timeout.AddPersistentListener([this] { ++timeouts; });
    }

    Timer timer;
    int timeouts = 0;
};

TEST_F(TimerTest, RunsOutOnTheThirdStepAndStaysQuietUntilRestarted) {
    timer.Start(1.0f);
    timer.Update(0.4f);
    timer.Update(0.4f);
    EXPECT_EQ(timeouts, 0);
    EXPECT_GT(timer.time, 0.0f);
    // The time left goes 1.0, 0.6, 0.2 and would now be -0.2, so the timer fires and stops at 0.
    timer.Update(0.4f);
    EXPECT_EQ(timeouts, 1);
    EXPECT_FLOAT_EQ(timer.time, 0.0f) << "clamped, not negative";
    for (int i = 0; i < 5; ++i)
        timer.Update(0.4f);
    EXPECT_EQ(timeouts, 1);
    timer.Start(0.5f);
    timer.Update(0.5f);
    EXPECT_EQ(timeouts, 2) << "a step that reaches exactly 0 runs it out";
}

TEST_F(TimerTest, ATimerStartedAtZeroOrBelowNeverRunsOut) {
    for (float start : {0.0f, -1.0f}) {
        timer.Start(start);
        timer.Update(0.4f);
        timer.Update(-5.0f);
        EXPECT_EQ(timer.time, start) << "a stopped timer ignores every step";
    }
    EXPECT_EQ(timeouts, 0);
}

TEST_F(TimerTest, AListenerMayRestartTheTimer) {
    timer.Timeout.AddPersistentListener([this] { timer.Start(1.0f); });
    timer.Start(0.1f);
    timer.Update(0.2f);
    EXPECT_EQ(timeouts, 1);
    // The full second remains, so nothing may overwrite the time after the listener has restarted
    // the timer.
    EXPECT_FLOAT_EQ(timer.time, 1.0f);
}

}  // namespace
}  // namespace Veltro::Utility
