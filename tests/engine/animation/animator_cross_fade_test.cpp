/*
 * Checks how an animator fades between states: how long a fade lasts, what pose it shows on the
 * way and where it lands. The tests build a scene from a small controller, start a fade, step the
 * world by fixed frames and read the panel's transform. Because the source and target slides cover
 * separate x ranges, the position reveals how far the blend has come.
 */
#include <vector>

#include <gtest/gtest.h>

#include "animator_test_support.h"

namespace {

using AnimatorTests::AnimatorScene;
using AnimatorTests::SlideClip;
using Engine::AnimatorController;

// The scene starts in "slide", which moves x from 0 to 10 in one second; "parked" holds 20 for two
// seconds. Any share of "slide" left in a blend therefore keeps x below 20. Each call builds a new
// controller, so a test may add states to its own.
std::shared_ptr<AnimatorController> FadeStates() {
    auto controller = std::make_shared<AnimatorController>("fades");
    controller->AddState("slide", SlideClip("slide", 0.0f, 10.0f));
    controller->AddState("parked", SlideClip("parked", 20.0f, 20.0f, 2.0f));
    return controller;
}

enum class FadeKind { FRACTION, SECONDS };

struct FadeCase {
    FadeKind kind;
    float duration;  // of the current 1-second state, or in seconds
    float frame;
};

class CrossFadeTiming : public testing::TestWithParam<FadeCase> {};

// The fade lasts 0.5 s in every case; it must land on the target pose exactly on the frame at
// which 0.5 s have passed, whatever the frame length.
TEST_P(CrossFadeTiming, ReachesTheTargetPoseExactlyWhenTheFadeEnds) {
    const FadeCase& c = GetParam();
    AnimatorScene scene(FadeStates());
    if (c.kind == FadeKind::FRACTION)
        scene.animator.CrossFade("parked", c.duration);
    else
        scene.animator.CrossFadeInFixedTime("parked", c.duration);
    // The target counts as the current state from the start of the fade, not from its end.
    EXPECT_EQ(scene.animator.GetCurrentStateName(), "parked");

    double passed = 0.0;
    // The tolerance absorbs rounding in the summed frame times, so thirty frames of 1/60 s count
    // as 0.5 s even if the sum falls slightly short.
    while (passed + 1e-3 < 0.5) {
        EXPECT_TRUE(scene.animator.IsInTransition()) << "after " << passed << " s";
        EXPECT_LT(scene.PanelX(), 20.0f);
        scene.world.Step(1, c.frame);
        passed += c.frame;
    }
    EXPECT_FALSE(scene.animator.IsInTransition());
    // Compared exactly, so even a tiny remaining weight of the old pose fails.
    EXPECT_EQ(scene.PanelX(), 20.0f);
}

// Some frame lengths divide 0.5 s evenly, such as 0.125 in four frames. Others overshoot: 0.3 ends
// the fade on the second frame, and 0.7 passes it in one.
INSTANTIATE_TEST_SUITE_P(Frames, CrossFadeTiming,
                         testing::Values(FadeCase{FadeKind::FRACTION, 0.5f, 1.0f / 60.0f},
                                         FadeCase{FadeKind::FRACTION, 0.5f, 0.1f},
                                         FadeCase{FadeKind::FRACTION, 0.5f, 0.3f},
                                         FadeCase{FadeKind::SECONDS, 0.5f, 1.0f / 30.0f},
                                         FadeCase{FadeKind::SECONDS, 0.5f, 0.125f},
                                         FadeCase{FadeKind::SECONDS, 0.5f, 0.7f}));

TEST(AnimatorCrossFade, BlendsBothPosesOnTheWay) {
    AnimatorScene scene(FadeStates());
    scene.animator.CrossFadeInFixedTime("parked", 0.4f);
    scene.world.Step(2, 0.1f);
    // Halfway: the fading state has moved on to x = 2, the target holds 20.
    EXPECT_NEAR(scene.PanelX(), 11.0f, 1e-3f);
}

TEST(AnimatorCrossFade, FixedTimeFadeIgnoresTheAnimatorSpeed) {
    AnimatorScene scene(FadeStates());
    // At this speed a fade that followed the animator would be only a quarter done after the two
    // frames.
    scene.animator.Speed(0.25f);
    scene.animator.CrossFadeInFixedTime("parked", 0.2f);
    scene.world.Step(2, 0.1f);
    EXPECT_FALSE(scene.animator.IsInTransition());
}

TEST(AnimatorCrossFade, ZeroDurationSwitchesAtOnceFromTheGivenOffset) {
    AnimatorScene scene(FadeStates());
    scene.world.Step(3, 0.1f);
    scene.animator.CrossFade("slide", 0.0f, 0.0f);  // the same state: it restarts
    EXPECT_FALSE(scene.animator.IsInTransition());
    EXPECT_FLOAT_EQ(scene.Normalized(), 0.0f);
    EXPECT_FLOAT_EQ(scene.PanelX(), 0.0f);
    // The offset is a fraction of the target state even though the duration is in seconds: 0.25 of
    // the two-second state, not 0.25 s.
    scene.animator.CrossFadeInFixedTime("parked", 0.0f, 0.25f);
    EXPECT_FLOAT_EQ(scene.Normalized(), 0.25f);
    EXPECT_FLOAT_EQ(scene.PanelX(), 20.0f);
}

TEST(AnimatorCrossFade, PropertyOnlyTheTargetAnimatesFadesFromTheSceneValue) {
    auto controller = FadeStates();
    auto grow = SlideClip("grow", 0.0f, 0.0f);
    // "slide" has no scale track, so the fade starts from the panel's own scale of 1 and is at (1
    // + 3) / 2 = 2 halfway.
    grow->AddTrack(Engine::TrackKey{"Panel", Engine::TrackProperty::LOCAL_SCALE, {}})
        .Add(0.0f, glm::vec3(3.0f));
    controller->AddState("grow", grow);
    AnimatorScene scene(controller);
    scene.animator.CrossFadeInFixedTime("grow", 0.2f);
    scene.world.Step(1, 0.1f);
    EXPECT_NEAR(scene.panel.GetTransform().LocalScale().x, 2.0f, 1e-4f);
    scene.world.Step(1, 0.1f);
    EXPECT_EQ(scene.panel.GetTransform().LocalScale().x, 3.0f);
}

TEST(AnimatorCrossFade, InterruptingAFadeContinuesFromTheBlendReached) {
    AnimatorScene scene(FadeStates());
    scene.animator.Play("parked");
    scene.animator.CrossFadeInFixedTime("slide", 0.2f);
    scene.world.Step(1, 0.1f);
    // Read before the second fade begins; starting that fade must not move the panel, although its
    // target is the state being left.
    const float reached = scene.PanelX();
    scene.animator.CrossFadeInFixedTime("parked", 0.2f);
    EXPECT_NEAR(scene.PanelX(), reached, 1e-4f);
    scene.world.Step(2, 0.1f);
    EXPECT_EQ(scene.PanelX(), 20.0f);
}

}  // namespace
