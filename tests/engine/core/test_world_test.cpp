/*
 * Checks the test fixture itself: the lifetime of its data folder and its time stepping.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/paths.h"
#include "support/test_world.h"

namespace {

using TestSupport::TestWorld;

TEST(TestWorldFixture, UsesATemporaryDataFolderAndRemovesIt) {
    // Lives outside the inner block so that the path can still be examined after the world's
    // destructor has run.
    std::filesystem::path folder;
    {
        TestWorld t;
        folder = t.DataFolder();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_EQ(Engine::Paths::PersistentDataPath(), folder.string());
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(TestWorldFixture, StepSecondsStepsWholeFramesUntilTheTimeHasPassed) {
    TestWorld t;
    EXPECT_EQ(t.StepSeconds(0.5f), 30);
    // 0.1 / 0.04 is 2.5 frames, rounded up to 3 whole frames, which overshoots to 0.12 seconds.
    EXPECT_EQ(t.StepSeconds(0.1f, 0.04f), 3);
    EXPECT_EQ(t.World().Time().FrameCount(), 33u);
}

}  // namespace
