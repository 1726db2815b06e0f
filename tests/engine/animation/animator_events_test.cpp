/*
 * Checks when an animator raises clip events and state-end reports, and in what order. EventStates
 * builds a controller with a looping state and a one-shot state, and EventScene records each event
 * name it hears in `seen`. The parameterized tests run the same clips at several frame lengths, so
 * results must not depend on how time is sliced. The remaining tests add their own listeners
 * beside the recording one.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "animator_test_support.h"

namespace {

using AnimatorTests::AnimatorScene;
using AnimatorTests::SlideClip;
using Engine::AnimatorController;

// "loop" is added first, which makes it the state a scene starts in. Both clips get their events
// out of time order, so a test that expects time order also covers the sorting.
std::shared_ptr<AnimatorController> EventStates() {
    auto controller = std::make_shared<AnimatorController>("events");
    auto loop = SlideClip("loop", 0.0f, 1.0f, 1.0f, true);
    loop->AddEvent(0.5f, "mid").AddEvent(0.0f, "start");
    controller->AddState("loop", loop);
    auto once = SlideClip("once", 0.0f, 1.0f);
    once->AddEvent(0.7f, "late").AddEvent(1.0f, "end").AddEvent(0.3f, "early");
    controller->AddState("once", once);
    return controller;
}

// The listener captures `this`, so a scene has to stay where it was constructed. It is attached
// before a test calls Play, so an event at time 0 is recorded too.
struct EventScene : AnimatorScene {
    EventScene() : AnimatorScene(EventStates()) {
        animator.onEvent.AddPersistentListener(
            [this](const std::string& name) { seen.push_back(name); });
    }
    std::vector<std::string> seen;
};

class EventTiming : public testing::TestWithParam<float> {};

// Whatever the frame length, each event fires once per pass, in clip time order, also when a
// frame steps over it or over several passes at once.
TEST_P(EventTiming, LoopingClipRaisesEachEventOncePerPass) {
    const float frame = GetParam();
    EventScene scene;
    scene.animator.Play("loop");
    const int frames = scene.world.StepSeconds(3.0f, frame);
    // StepSeconds returns the number of frames it ran. Frames of 0.7 s cannot add up to exactly 3
    // s, so the expectation is built from the time really reached.
    const double reached = static_cast<double>(frame) * frames;

    // "start" sits at every whole second, "mid" half a second later.
    std::vector<std::string> expected;
    // Each step of `half` is half a second: if 3.0 s is reached, it runs from 0 to 6 and gives
    // four "start" and three "mid". The 1e-4 keeps an event lying right on the reached time from
    // being lost to rounding.
    for (int half = 0; half * 0.5 <= reached + 1e-4; ++half)
        expected.push_back(half % 2 == 0 ? "start" : "mid");
    EXPECT_EQ(scene.seen, expected) << "reached " << reached << " s";
}

TEST_P(EventTiming, OneShotClipRaisesEachEventOnce) {
    EventScene scene;
    scene.animator.Play("once");
    // Running to 2.5 s, well past the 1 s clip, would expose events that fire again after the end.
    // With 1.5 s frames, a single frame crosses all three.
    scene.world.StepSeconds(2.5f, GetParam());
    EXPECT_EQ(scene.seen, (std::vector<std::string>{"early", "late", "end"}));
}

INSTANTIATE_TEST_SUITE_P(Frames, EventTiming,
                         testing::Values(1.0f / 60.0f, 1.0f / 30.0f, 0.1f, 0.25f, 0.3f, 0.7f,
                                         1.5f));

TEST(AnimatorEvents, NamedHandlersRunAfterTheGeneralCallback) {
    EventScene scene;
    std::vector<std::string> order;
    scene.animator.onEvent.AddPersistentListener(
        [&](const std::string& name) { order.push_back("any:" + name); });
    Engine::Subscription mid =
        scene.animator.EventHandlers("mid").AddListener([&] { order.push_back("mid"); });
    scene.animator.Play("loop");
    scene.world.StepSeconds(0.6f, 0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"any:start", "any:mid", "mid"}));

    mid.Release();
    // This goes from 0.6 s to 1.6 s and so passes "mid" again at 1.5 s. The count stays at 1
    // because the handler was released; "any:mid" is a different string and is not counted.
    scene.world.StepSeconds(1.0f, 0.1f);
    EXPECT_EQ(std::count(order.begin(), order.end(), "mid"), 1);
}

TEST(AnimatorEvents, PlayFromAPointRaisesTheEventThereButNoneBefore) {
    EventScene scene;
    scene.animator.Play("once", 0.7f);
    // The frame covers 0.7 s to 0.8 s: "late" sits right on the starting point and counts, "early"
    // at 0.3 s is skipped and "end" is not reached yet.
    scene.world.Step(1, 0.1f);
    EXPECT_EQ(scene.seen, (std::vector<std::string>{"late"}));
}

TEST(AnimatorEvents, StateEndIsReportedOnceForOneShotsAndNeverForLoops) {
    EventScene scene;
    std::vector<std::string> ended;
    scene.animator.onStateEnded.AddPersistentListener(
        [&](const std::string& name) { ended.push_back(name); });
    scene.world.StepSeconds(2.5f, 0.1f);  // the default state loops
    EXPECT_TRUE(ended.empty());
    scene.animator.Play("once");
    scene.world.StepSeconds(2.5f, 0.1f);
    EXPECT_EQ(ended, (std::vector<std::string>{"once"}));
    scene.animator.Play("once");
    // Playing the finished state again restarts it, so a second end is due. Four frames of 0.25 s
    // add up to exactly 1 s in binary floating point.
    scene.world.StepSeconds(1.0f, 0.25f);
    EXPECT_EQ(ended, (std::vector<std::string>{"once", "once"}));
}

// The handler calls Play from inside the animator's own callback. "once" ends in the last of the
// ten frames, and x is already 0.5, the pose halfway through "loop", without waiting for another
// frame.
TEST(AnimatorEvents, HandlerThatSwitchesStateTakesEffectAtOnce) {
    EventScene scene;
    scene.animator.onStateEnded.AddPersistentListener([&](const std::string& name) {
        if (name == "once")
            scene.animator.Play("loop", 0.5f);
    });
    scene.animator.Play("once");
    scene.world.StepSeconds(1.0f, 0.1f);
    EXPECT_EQ(scene.animator.GetCurrentStateName(), "loop");
    EXPECT_FLOAT_EQ(scene.PanelX(), 0.5f);
}

}  // namespace
