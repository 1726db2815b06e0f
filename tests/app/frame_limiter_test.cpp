#include "app/frame_limiter.h"

#include <gtest/gtest.h>

namespace App {
namespace {

// Runs `frames` frames that each take `work` seconds on a clock that only moves by work and
// waits; returns the time the last one ended.
double RunFrames(FrameLimiter& limiter, int frames, double work, double start = 0.0) {
    double now = start;
    for (int i = 0; i < frames; ++i) {
        now += limiter.WaitBefore(now);
        now += work;
    }
    return now;
}

TEST(FrameLimiter, QuickFramesArePacedToTheInterval) {
    FrameLimiter limiter(FrameInterval(60));
    // 600 frames of 1 ms each would take 0.6 s unpaced; paced they take ten seconds.
    const double end = RunFrames(limiter, 600, 0.001);
    EXPECT_NEAR(end, 599.0 / 60.0 + 0.001, 1e-9);
}

TEST(FrameLimiter, SlowFramesAreNeverHeldBackNorMadeUpFor) {
    FrameLimiter limiter(FrameInterval(60));
    EXPECT_NEAR(RunFrames(limiter, 10, 0.05), 0.5, 1e-12);
    // After a long stall the schedule restarts: the next frame waits a whole interval again
    // instead of several frames starting at once to catch up.
    double now = 0.5 + 2.0;
    EXPECT_DOUBLE_EQ(limiter.WaitBefore(now), 0.0);
    now += 0.001;
    EXPECT_NEAR(limiter.WaitBefore(now), 1.0 / 60.0 - 0.001, 1e-12);
}

TEST(FrameLimiter, OversleptWaitsEvenOut) {
    FrameLimiter limiter(0.01);
    double now = 0.0;
    for (int i = 0; i < 100; ++i) {
        const double wait = limiter.WaitBefore(now);
        // The wake-up comes 2 ms late every other frame; the next wait is shorter for it.
        now += wait + (i % 2 == 1 ? 0.002 : 0.0) + 0.001;
    }
    EXPECT_NEAR(now, 99 * 0.01 + 0.002 + 0.001, 1e-9);
}

TEST(FrameLimiter, TheIntervalFollowsTheDisplayWith60HzWhereUnknown) {
    EXPECT_DOUBLE_EQ(FrameInterval(144), 1.0 / 144.0);
    EXPECT_DOUBLE_EQ(FrameInterval(0), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(FrameInterval(-1), 1.0 / 60.0);
    FrameLimiter unpaced(0.0);
    EXPECT_NEAR(RunFrames(unpaced, 100, 0.001), 0.1, 1e-12);
}

}  // namespace
}  // namespace App
