/*
 * Checks a component that moves its object a fraction of the remaining way to a target on each
 * frame. The fraction grows with the frame length and stops at 1, so a long frame arrives without
 * overshooting. With an empty or destroyed target the frames pass without movement, while a direct
 * Snap throws when the target is empty.
 */
#include "toolkit/ui/follow_lerp.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "support/test_world.h"

namespace Veltro::UI {
namespace {

class FollowLerpTest : public ::testing::Test {
protected:
    FollowLerpTest() {
        target.GetTransform().Position(glm::vec3(10.0f, 0.0f, -20.0f));
        follow.target = target.GetTransform();
    }

    TestSupport::TestWorld test;
    Engine::SceneObject& target = test.Create("target");
    Engine::SceneObject& follower = test.Create("follower");
    FollowLerp& follow = follower.AddComponent<FollowLerp>();
};

struct FrameCase {
    float frame;
    float fraction;
};

TEST_F(FollowLerpTest, EachFrameCoversLerpSpeedTimesItsLengthOfTheRest) {
    // The pairs fit a speed of 5: 0.02 * 5 = 0.1 of the way, and 0.5 * 5 = 2.5 is cut to 1.
    const FrameCase cases[] = {{0.02f, 0.1f}, {0.1f, 0.5f}, {0.2f, 1.0f}, {0.5f, 1.0f}};
    for (const FrameCase& c : cases) {
        // Each case starts from the origin again, since the previous one moved the follower.
        follower.GetTransform().Position(glm::vec3(0.0f));
        test.Step(1, c.frame);
        const glm::vec3 expected = glm::vec3(10.0f, 0.0f, -20.0f) * c.fraction;
        const glm::vec3 at = follower.GetTransform().Position();
        EXPECT_NEAR(at.x, expected.x, 1e-4f) << c.frame;
        EXPECT_NEAR(at.z, expected.z, 1e-4f) << c.frame;
        EXPECT_FLOAT_EQ(follow.delta, c.frame);
    }
}

TEST_F(FollowLerpTest, ALongFrameLandsExactlyOnTheTarget) {
    follower.GetTransform().Position(glm::vec3(0.3f, 0.7f, 0.1f));
    // 0.25 * 5 = 1.25 is cut to 1. The comparison is exact, so rounding in the blend may not leave
    // a remainder.
    test.Step(1, 0.25f);
    EXPECT_EQ(follower.GetTransform().Position(), target.GetTransform().Position());
}

TEST_F(FollowLerpTest, WithoutATargetNothingMoves) {
    follow.target.Reset();
    follower.GetTransform().Position(glm::vec3(1.0f, 2.0f, 3.0f));
    test.Step(3, 0.1f);
    EXPECT_EQ(follower.GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    // The frame length is not recorded either when there is no target.
    EXPECT_EQ(follow.delta, 0.0f);
}

TEST_F(FollowLerpTest, ADestroyedTargetStopsTheFollowing) {
    test.Scene().Destroy(target);
    test.Step();
    follower.GetTransform().Position(glm::vec3(1.0f));
    test.Step(2, 0.1f);
    EXPECT_EQ(follower.GetTransform().Position(), glm::vec3(1.0f));
}

TEST_F(FollowLerpTest, SnapPutsTheObjectOnTheTargetAtOnce) {
    follow.Snap();
    EXPECT_EQ(follower.GetTransform().Position(), target.GetTransform().Position());
    follow.target.Reset();
    EXPECT_THROW(follow.Snap(), Engine::MissingReferenceError);
}

}  // namespace
}  // namespace Veltro::UI
