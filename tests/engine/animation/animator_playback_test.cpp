/*
 * Checks how an animator starts, advances and poses its object, using clips that slide "Panel"
 * along x. Since x follows clip time linearly, PanelX shows the pose while Normalized shows the
 * state's progress, and the two can be compared. Tests pick a state with Play, step the world by
 * fixed frames and read both. Speed, time scale, disabling and unknown names are covered as well.
 */
#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "animator_test_support.h"

namespace {

using AnimatorTests::AnimatorScene;
using AnimatorTests::SlideClip;
using Engine::AnimatorController;

// "left" comes first and is therefore the default state. "left" and "right" hold one x each, so
// the position alone tells which of them is showing. "right" lasts 2 s, which separates normalized
// time from seconds.
std::shared_ptr<AnimatorController> TwoStates() {
    auto controller = std::make_shared<AnimatorController>("slides");
    controller->AddState("left", SlideClip("left", -10.0f, -10.0f));
    controller->AddState("slide", SlideClip("slide", 0.0f, 10.0f));
    controller->AddState("right", SlideClip("right", 10.0f, 10.0f, 2.0f));
    controller->AddState("loop", SlideClip("loop", 0.0f, 10.0f, 1.0f, true));
    return controller;
}

// No frame is stepped here: the default pose must be in place as soon as the animator has been
// added.
TEST(Animator, StartsInTheDefaultStateWithItsFirstPose) {
    AnimatorScene scene(TwoStates());
    EXPECT_EQ(scene.animator.GetCurrentStateName(), "left");
    EXPECT_FLOAT_EQ(scene.PanelX(), -10.0f);
    EXPECT_FALSE(scene.animator.IsInTransition());
}

TEST(Animator, PlayFromAPointStartsThere) {
    AnimatorScene scene(TwoStates());
    scene.animator.Play("slide", 0.5f);
    // Play applies the pose itself, before any frame runs: halfway from 0 to 10 is 5.
    EXPECT_FLOAT_EQ(scene.PanelX(), 5.0f);
    scene.world.Step(1, 0.1f);
    EXPECT_NEAR(scene.PanelX(), 6.0f, 1e-4f);
    EXPECT_NEAR(scene.Normalized(), 0.6f, 1e-5f);
}

TEST(Animator, ReportsTheCurrentStateNameProgressAndLength) {
    AnimatorScene scene(TwoStates());
    scene.animator.Play("right");
    // Half a second of the 2 s clip gives a normalized time of 0.25.
    scene.world.StepSeconds(0.5f, 0.1f);
    const Engine::AnimatorStateInfo info = scene.animator.GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("right"));
    EXPECT_FALSE(info.IsName("left"));
    EXPECT_NEAR(info.normalizedTime, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_FALSE(info.loop);
    EXPECT_THROW(scene.animator.GetCurrentStateInfo(1), std::out_of_range);
}

TEST(Animator, NormalizedTimePassesOneAndTheLoopingPoseWraps) {
    AnimatorScene scene(TwoStates());
    scene.animator.Play("loop");
    scene.world.StepSeconds(1.5f, 0.1f);
    EXPECT_NEAR(scene.Normalized(), 1.5f, 1e-4f);
    EXPECT_NEAR(scene.PanelX(), 5.0f, 1e-3f);
}

// Progress runs on past 1 for a clip that does not loop, but the pose stays on the last key, x =
// 10.
TEST(Animator, OneShotStateHoldsItsLastPoseAfterTheEnd) {
    AnimatorScene scene(TwoStates());
    scene.animator.Play("slide");
    scene.world.StepSeconds(1.5f, 0.1f);
    EXPECT_NEAR(scene.Normalized(), 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(scene.PanelX(), 10.0f);
}

TEST(Animator, SpeedTwoHalvesTheTime) {
    AnimatorScene scene(TwoStates());
    int ended = 0;
    scene.animator.onStateEnded.AddPersistentListener([&](const std::string&) { ++ended; });
    scene.animator.Speed(2.0f);
    scene.animator.Play("slide");
    // Four frames of 0.1 s at double speed reach 0.8 of the clip, so x is 8 and the end is not
    // reported yet. The fifth frame reaches 1.0 and raises it.
    scene.world.StepSeconds(0.4f, 0.1f);
    EXPECT_EQ(ended, 0);
    EXPECT_NEAR(scene.PanelX(), 8.0f, 1e-3f);
    scene.world.Step(1, 0.1f);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(scene.PanelX(), 10.0f);
    EXPECT_THROW(scene.animator.Speed(-1.0f), std::invalid_argument);
}

// The third argument of AddState is the state's own speed. It multiplies with the world's time
// scale: 0.4 × 0.5 × 2 = 0.4.
TEST(Animator, StateSpeedAndTimeScaleMultiply) {
    auto controller = TwoStates();
    controller->AddState("fast", SlideClip("fast", 0.0f, 10.0f), 2.0f);
    AnimatorScene scene(controller);
    scene.world.World().Time().TimeScale(0.5f);
    scene.animator.Play("fast");
    scene.world.StepSeconds(0.4f, 0.1f);  // 0.2 s of scaled time, at double speed
    EXPECT_NEAR(scene.Normalized(), 0.4f, 1e-5f);
}

// Progress freezes at 0.1 both times and then goes on to 0.2. The skipped frames are not caught
// up, and neither switching off nor switching on restarts the state.
TEST(Animator, DisabledAnimatorOrInactiveObjectDoesNotAdvance) {
    AnimatorScene scene(TwoStates());
    scene.animator.Play("slide");
    scene.world.Step(1, 0.1f);
    scene.animator.SetEnabled(false);
    scene.world.Step(3, 0.1f);
    EXPECT_NEAR(scene.Normalized(), 0.1f, 1e-5f);
    scene.animator.SetEnabled(true);
    scene.root.SetActive(false);
    scene.world.Step(3, 0.1f);
    EXPECT_NEAR(scene.Normalized(), 0.1f, 1e-5f);
    scene.root.SetActive(true);
    scene.world.Step(1, 0.1f);
    EXPECT_NEAR(scene.Normalized(), 0.2f, 1e-5f);
}

TEST(Animator, UnknownStateIsAnError) {
    AnimatorScene scene(TwoStates());
    EXPECT_THROW(scene.animator.Play("missing"), std::out_of_range);
    EXPECT_THROW(scene.animator.CrossFade("missing", 0.0f), std::out_of_range);
    // A refused Play or CrossFade leaves the current state as it was.
    EXPECT_EQ(scene.animator.GetCurrentStateName(), "left");
}

TEST(Animator, AnimatorWithoutControllerReportsNoState) {
    TestSupport::TestWorld world;
    Engine::Animator& animator = world.Create("Bare").AddComponent<Engine::Animator>();
    // Stepping once shows that an animator without a controller gets through a frame.
    world.Step();
    EXPECT_EQ(animator.GetCurrentStateName(), "");
    EXPECT_THROW(animator.Play("idle"), std::out_of_range);
}

}  // namespace
