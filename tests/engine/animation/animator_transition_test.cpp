/*
 * Checks how transitions move an animator between states through bool parameters, exit times and
 * blends. Tests set parameters on the animator, and the change of state shows only after the world
 * has stepped, because transitions are evaluated during a frame. ShowHide supplies instant
 * transitions, while the test of durations builds its own controller with timed ones. Clips that
 * hold a constant x make the end of a blend visible as an exact position.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "animator_test_support.h"

namespace {

using AnimatorTests::AnimatorScene;
using AnimatorTests::SlideClip;
using Engine::AnimatorCondition;
using Engine::AnimatorController;
using Engine::AnimatorTransition;

// An arrow that shows and hides through the bool "enabled", as the scenes wire it.
std::shared_ptr<AnimatorController> ShowHide() {
    auto controller = std::make_shared<AnimatorController>("arrow");
    controller->AddState("hidden", SlideClip("hidden", 0.0f, 0.0f));
    controller->AddState("shown", SlideClip("shown", 5.0f, 5.0f));
    controller->AddState("intro", SlideClip("intro", 0.0f, 1.0f));
    controller->AddBool("enabled", false);
    // An empty `from` matches whatever state is current, so "shown" needs no separate transition
    // from each other state.
    controller->AddTransition(AnimatorTransition{
        .from = {}, .to = "shown", .conditions = {AnimatorCondition{"enabled", true}}});
    controller->AddTransition(AnimatorTransition{
        .from = "shown", .to = "hidden", .conditions = {AnimatorCondition{"enabled", false}}});
    // Without conditions, only the exit time holds this back: it is taken once "intro" has played
    // to its full length.
    controller->AddTransition(
        AnimatorTransition{.from = "intro", .to = "hidden", .exitTime = 1.0f});
    return controller;
}

TEST(AnimatorTransitions, BoolParameterMovesBetweenStates) {
    AnimatorScene scene(ShowHide());
    EXPECT_FALSE(scene.animator.GetBool("enabled"));
    scene.world.Step();
    EXPECT_EQ(scene.animator.GetCurrentStateName(), "hidden");

    scene.animator.SetBool("enabled", true);
    // No duration is set, so a single frame both takes the transition and shows the target's pose
    // at x = 5.
    scene.world.Step();
    EXPECT_EQ(scene.animator.GetCurrentStateName(), "shown");
    EXPECT_FLOAT_EQ(scene.PanelX(), 5.0f);
    // The transition that matches any state has its condition still met here, and the animator
    // must nevertheless remain in "shown".
    scene.world.Step(5);
    EXPECT_EQ(scene.animator.GetCurrentStateName(), "shown");

    scene.animator.SetBool("enabled", false);
    scene.world.Step();
    EXPECT_EQ(scene.animator.GetCurrentStateName(), "hidden");
}

// Nine frames bring "intro" to 0.9, short of the exit time of 1.0, and the tenth reaches it.
// "enabled" stays false, so the transition to "shown" cannot interfere.
TEST(AnimatorTransitions, ExitTimeWaitsForTheSourceToReachIt) {
    AnimatorScene scene(ShowHide());
    scene.animator.Play("intro");
    scene.world.StepSeconds(0.9f, 0.1f);
    EXPECT_EQ(scene.animator.GetCurrentStateName(), "intro");
    scene.world.Step(1, 0.1f);
    EXPECT_EQ(scene.animator.GetCurrentStateName(), "hidden");
}

TEST(AnimatorTransitions, DurationAsAFractionOfTheSourceOrInSeconds) {
    auto controller = std::make_shared<AnimatorController>("timed");
    controller->AddState("a", SlideClip("a", 0.0f, 0.0f, 2.0f));
    controller->AddState("b", SlideClip("b", 8.0f, 8.0f));
    controller->AddState("c", SlideClip("c", 4.0f, 4.0f));
    controller->AddBool("toB");
    controller->AddBool("toC");
    // Without `fixedDuration` the duration is a share of the source clip's length: 0.25 × 2 s =
    // 0.5 s.
    controller->AddTransition(
        {.from = "a", .to = "b", .conditions = {{"toB", true}}, .duration = 0.25f});
    controller->AddTransition({.from = "b",
                               .to = "c",
                               .conditions = {{"toC", true}},
                               .duration = 0.2f,
                               .fixedDuration = true,
                               .offset = 0.5f});
    AnimatorScene scene(controller);
    scene.animator.SetBool("toB", true);
    scene.world.Step(1, 0.1f);  // a -> b over a quarter of a's 2 s
    EXPECT_TRUE(scene.animator.IsInTransition());
    // The frame that starts the blend adds no time to it, so these four frames bring it to 0.4 s
    // of 0.5 s. The next one completes it.
    scene.world.Step(4, 0.1f);
    EXPECT_TRUE(scene.animator.IsInTransition());
    scene.world.Step(1, 0.1f);
    EXPECT_EQ(scene.animator.GetCurrentStateName(), "b");
    EXPECT_FALSE(scene.animator.IsInTransition());
    // Compared exactly on purpose: when the blend is over, the pose must be the target's alone,
    // with no trace of a's x = 0.
    EXPECT_EQ(scene.PanelX(), 8.0f);

    scene.animator.SetBool("toC", true);
    scene.world.Step(1, 0.1f);  // b -> c over 0.2 s, c starting halfway
    // The target counts as the current state from the frame that starts the blend. Its time is
    // still exactly the offset, 0.5, since it first advances in the following frame.
    EXPECT_EQ(scene.animator.GetCurrentStateName(), "c");
    EXPECT_FLOAT_EQ(scene.Normalized(), 0.5f);
    scene.world.Step(2, 0.1f);
    EXPECT_EQ(scene.PanelX(), 4.0f);
}

// The animator reports unknown parameters with out_of_range. The controller checks a transition
// when it is added, so the states and parameters it names must be there first. State names must
// also be unique, and the default state must be one that exists.
TEST(AnimatorTransitions, UnknownNamesAreErrors) {
    AnimatorScene scene(ShowHide());
    EXPECT_THROW(scene.animator.SetBool("visible", true), std::out_of_range);
    EXPECT_THROW(scene.animator.GetBool("visible"), std::out_of_range);
    AnimatorController controller;
    controller.AddState("a", nullptr);
    EXPECT_THROW(controller.AddTransition({.from = "a", .to = "z"}), std::invalid_argument);
    EXPECT_THROW(controller.AddTransition(
                     {.from = "a", .to = "a", .conditions = {AnimatorCondition{"x", true}}}),
                 std::invalid_argument);
    EXPECT_THROW(controller.AddState("a", nullptr), std::invalid_argument);
    EXPECT_THROW(controller.DefaultState("z"), std::out_of_range);
}

// The controller only declares parameters and their initial values. Each animator keeps its own
// current ones, so two objects can share a controller and still differ.
TEST(AnimatorTransitions, ParametersArePerAnimator) {
    auto controller = ShowHide();
    AnimatorScene scene(controller);
    Engine::Animator& other =
        scene.world.Create("Other").AddComponent<Engine::Animator>(controller);
    scene.animator.SetBool("enabled", true);
    EXPECT_FALSE(other.GetBool("enabled"));
}

}  // namespace
