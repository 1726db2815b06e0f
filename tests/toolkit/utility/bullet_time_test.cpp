/*
 * Drives the BulletTime component through a slow motion and back, watching the world's time scale
 * and its physics step. The fixture makes the component in a world at full speed and counts its
 * event, and each test then moves time on with Step, giving a number of frames and often their
 * length. The component is expected to be enabled only while it has a slowed world to bring back.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "support/test_world.h"
#include "toolkit/utility/bullet_time.h"

namespace Veltro::Utility {
namespace {

class BulletTimeTest : public ::testing::Test {
protected:
    BulletTimeTest() {
        bullet = &world.Create("BulletTime").AddComponent<BulletTime>();
        // Added after the component exists, so `started` counts only what is raised from here on.
        bullet->onBulletTime.AddPersistentListener([this] { ++started; });
    }

    Engine::Time& Time() { return world.World().Time(); }

    TestSupport::TestWorld world;
    BulletTime* bullet = nullptr;
    int started = 0;
};

TEST_F(BulletTimeTest, RestsAtFullSpeedAndPublishesItself) {
    EXPECT_FALSE(bullet->Enabled());
    // The instance is published even though the component is disabled at rest.
    EXPECT_EQ(BulletTime::Instance.TryGet(), bullet);
    world.Step(3);
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);
}

TEST_F(BulletTimeTest, StartsSlowRaisesItsEventAndRecoversOverRealTime) {
    bullet->StartBulletTime();
    EXPECT_TRUE(bullet->Enabled());
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.05f);
    // The physics step shrinks with the time scale: 0.05 * 0.02 = 0.001 seconds.
    EXPECT_FLOAT_EQ(Time().FixedDeltaTime(), 0.05f * 0.02f);
    world.Step(1, 0.5f);
    EXPECT_NEAR(Time().TimeScale(), 0.3f, 1e-5f) << "a quarter per half second of real time";
    EXPECT_NEAR(Time().FixedDeltaTime(), 0.3f * 0.02f, 1e-7f);
    world.Step(2, 0.5f);
    EXPECT_NEAR(Time().TimeScale(), 0.8f, 1e-5f);
    EXPECT_TRUE(bullet->Enabled());
    // From 0.8 another quarter would give 1.05, so this frame shows the clamp to 1 and the
    // component switching itself off.
    world.Step(1, 0.5f);
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f) << "exactly full speed, never beyond";
    EXPECT_FLOAT_EQ(Time().FixedDeltaTime(), 0.02f);
    EXPECT_FALSE(bullet->Enabled());
}

TEST_F(BulletTimeTest, ASecondStartDuringASlowMotionChangesNothing) {
    bullet->StartBulletTime();
    world.Step(1, 0.5f);
    bullet->StartBulletTime();
    EXPECT_EQ(started, 1);
    // A restart would have put the scale back to 0.05 and raised the event a second time.
    EXPECT_NEAR(Time().TimeScale(), 0.3f, 1e-5f);
    world.Step(1, 0.5f);
    EXPECT_NEAR(Time().TimeScale(), 0.55f, 1e-5f) << "keeps rising from where it was";
}

TEST_F(BulletTimeTest, AStandstillFactorKeepsAPositivePhysicsStepAndStillRecovers) {
    bullet->slowFactor = 0.0f;
    bullet->StartBulletTime();
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.0f);
    // Multiplying by the factor alone would give a physics step of 0 here.
    EXPECT_GT(Time().FixedDeltaTime(), 0.0f);
    bullet->slowLength = 0.0f;
    world.Step(1);
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f) << "a recovery of no length ends at once";
    EXPECT_EQ(world.log.Count(Engine::LogLevel::Error), 0u);
}

TEST(BulletTimeCreationTest, StaysEnabledAndRecoversWhenCreatedInASlowedWorld) {
    TestSupport::TestWorld world;
    // The world is slowed before the component is created, which the fixture cannot do because its
    // constructor creates one at full speed.
    world.World().Time().TimeScale(0.5f);
    auto& bullet = world.Create("BulletTime").AddComponent<BulletTime>();
    EXPECT_TRUE(bullet.Enabled());
    world.Step(1, 1.0f);
    EXPECT_FLOAT_EQ(world.World().Time().TimeScale(), 1.0f);
    EXPECT_FALSE(bullet.Enabled());
}

}  // namespace
}  // namespace Veltro::Utility
