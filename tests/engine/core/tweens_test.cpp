/*
 * Checks the tween runner and the easing curves it can apply. Most tests own a Tweens object and
 * drive it by hand through Update, which takes two time steps, passed as equal here because no
 * time scale is involved. Counters and flags captured by reference show how often the callbacks
 * ran. The tests on time scale and linked objects use the runner inside a TestWorld instead, where
 * stepping frames advances it. The curve tests call EaseValue directly.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/ease.h"
#include "engine/core/tweens.h"
#include "support/test_world.h"

namespace {

using Engine::Ease;
using Engine::Tweens;
using TestSupport::TestWorld;

// Not exactly representable as a float, so sums of it carry rounding errors. The tests that expect
// an end after a whole number of frames depend on the runner coping with that.
constexpr float kFrame = 1.0f / 60.0f;

TEST(Tweens, HalfSecondLinearTweenAt60FpsEndsExactlyOnItsEndValueAndCompletesOnce) {
    Tweens tweens;
    std::vector<float> values;
    int completed = 0;
    // 0.3 + (0.1 - 0.3) * 1 rounds to 0.099999994: the last value must not come from a lerp.
    tweens.Value<float>(0.3f, 0.1f, 0.5f, [&](const float& v) { values.push_back(v); },
                        {.onComplete = [&] { ++completed; }});
    // The tween lasts 30 frames of 1/60 second. After 29 it must still be running, and the single
    // update that follows must finish it.
    for (int frame = 0; frame < 29; ++frame)
        tweens.Update(kFrame, kFrame);
    EXPECT_EQ(completed, 0);
    tweens.Update(kFrame, kFrame);
    ASSERT_EQ(values.size(), 30u);
    // An exact comparison on purpose: the end value has to be delivered as given, not as a
    // computed approximation.
    EXPECT_EQ(values.back(), 0.1f);
    EXPECT_EQ(completed, 1);
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_LT(values[i], values[i - 1]);
    // One more update after the end must neither repeat the last value nor complete a second time.
    tweens.Update(kFrame, kFrame);
    EXPECT_EQ(values.size(), 30u);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tweens, VectorAndRotationTweensReachTheirEndsExactly) {
    Tweens tweens;
    glm::vec3 position(0);
    glm::quat rotation(1, 0, 0, 0);
    const glm::vec3 endPosition(1.3f, -2.7f, 0.1f);
    const glm::quat endRotation = Engine::EulerDegrees(0, 90, 0);
    tweens.Value<glm::vec3>(glm::vec3(0.2f), endPosition, 0.25f,
                            [&](const glm::vec3& v) { position = v; }, {.ease = Ease::OutBack});
    // The start value is copied out of the variable that the callback later overwrites, so the
    // first argument must not be read again as the tween runs.
    tweens.Value<glm::quat>(rotation, endRotation, 0.25f,
                            [&](const glm::quat& q) { rotation = q; });
    for (int frame = 0; frame < 15; ++frame)
        tweens.Update(kFrame, kFrame);
    // 15 frames make up the 0.25 seconds. Even a curve that overshoots on its way, as OutBack
    // does, has to land on the exact end.
    EXPECT_EQ(position, endPosition);
    EXPECT_EQ(rotation, endRotation);
}

TEST(Tweens, DelayedCallFiresInTheFirstFrameAtOrPastItsDelay) {
    struct Case {
        float delay;
        int frame;  // 1-based frame in which it fires
    };
    // At 60 frames per second 0.1 s is exactly 6 frames, 0.105 s is 6.3 and so waits for the 7th,
    // and no delay at all still waits for the first update.
    for (const Case c : {Case{0.1f, 6}, Case{0.105f, 7}, Case{0.0f, 1}}) {
        Tweens tweens;
        int firedAt = 0;
        // Declared outside the loop because the callback captures it by reference and reads the
        // number of the frame being run.
        int frame = 0;
        tweens.DelayedCall(c.delay, [&] { firedAt = frame; });
        for (frame = 1; frame <= 10; ++frame)
            tweens.Update(kFrame, kFrame);
        EXPECT_EQ(firedAt, c.frame) << "delay " << c.delay;
    }
}

TEST(Tweens, DelayHoldsTheTweenBack) {
    Tweens tweens;
    int updates = 0;
    tweens.Value<float>(0, 1, 0.1f, [&](const float&) { ++updates; }, {.delay = 0.5f});
    for (int frame = 0; frame < 29; ++frame)
        tweens.Update(kFrame, kFrame);
    EXPECT_EQ(updates, 0);
    // The 30th frame reaches the 0.5 second delay, and the first value is delivered in that same
    // frame.
    tweens.Update(kFrame, kFrame);
    EXPECT_EQ(updates, 1);
}

TEST(Tweens, CancelStopsWithoutCompleting) {
    Tweens tweens;
    int updates = 0;
    bool completed = false;
    const Engine::TweenHandle handle = tweens.Value<float>(
        0, 1, 1.0f, [&](const float&) { ++updates; }, {.onComplete = [&] { completed = true; }});
    tweens.Update(kFrame, kFrame);
    EXPECT_TRUE(tweens.IsActive(handle));
    tweens.Cancel(handle);
    // 100 frames are well past the 60 the tween would have needed, so a cancelled tween that kept
    // running would have completed by now.
    for (int frame = 0; frame < 100; ++frame)
        tweens.Update(kFrame, kFrame);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tweens.IsActive(handle));
}

TEST(Tweens, ATweenStartedInACompletionWaitsForTheNextUpdate) {
    Tweens tweens;
    int secondUpdates = 0;
    tweens.DelayedCall(
        0, [&] { tweens.Value<float>(0, 1, 1.0f, [&](const float&) { ++secondUpdates; }); });
    // The delayed call fires in this update and adds a tween to the runner while the runner is
    // still working through its list. The newcomer must not be advanced in the same pass.
    tweens.Update(kFrame, kFrame);
    EXPECT_EQ(secondUpdates, 0);
    tweens.Update(kFrame, kFrame);
    EXPECT_EQ(secondUpdates, 1);
}

TEST(Tweens, ThrowingCallbackIsLoggedAndEndsOnlyItsTween) {
    Engine::LogCapture log;
    Tweens tweens;
    int otherUpdates = 0;
    int throwingCalls = 0;
    tweens.Value<float>(0, 1, 1.0f, [&](const float&) {
        ++throwingCalls;
        throw std::runtime_error("tween boom");
    });
    tweens.Value<float>(0, 1, 1.0f, [&](const float&) { ++otherUpdates; });
    // The exception must not leave Update, or this call would fail the test. The second update
    // shows that the throwing tween is gone while its neighbour goes on.
    tweens.Update(kFrame, kFrame);
    tweens.Update(kFrame, kFrame);
    EXPECT_EQ(throwingCalls, 1);
    EXPECT_EQ(otherUpdates, 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "tween boom"));
}

TEST(Tweens, TimeScaleSlowsTweensAndDelayedCallsUnlessUnscaled) {
    TestWorld t;
    t.World().Time().TimeScale(0.5f);
    bool scaledDone = false;
    bool unscaledDone = false;
    bool delayedDone = false;
    // No value callback is needed here, since completion alone is being watched.
    t.World().Tweens().Value<float>(0, 1, 0.5f, nullptr,
                                    {.onComplete = [&] { scaledDone = true; }});
    t.World().Tweens().Value<float>(
        0, 1, 0.5f, nullptr, {.unscaledTime = true, .onComplete = [&] { unscaledDone = true; }});
    t.World().Tweens().DelayedCall(0.5f, [&] { delayedDone = true; });
    // 30 frames are 0.5 s of real time but 0.25 s at half speed, so just the unscaled tween is
    // done. Another 30 bring scaled time to 0.5 s and finish the other two.
    t.Step(30);
    EXPECT_TRUE(unscaledDone);
    EXPECT_FALSE(scaledDone);
    EXPECT_FALSE(delayedDone);
    t.Step(30);
    EXPECT_TRUE(scaledDone);
    EXPECT_TRUE(delayedDone);
}

TEST(Tweens, LinkedTweenRunsWhileItsObjectIsInactiveAndDiesWithIt) {
    TestWorld t;
    Engine::SceneObject& object = t.Create("Pickup");
    int updates = 0;
    bool completed = false;
    t.World().Tweens().Value<float>(0, 1, 1.0f, [&](const float&) { ++updates; },
                                    {.link = object, .onComplete = [&] { completed = true; }});
    // Inactivity does not pause a linked tween; the five frames below still produce five updates.
    object.SetActive(false);
    t.Step(5);
    EXPECT_EQ(updates, 5);

    t.Scene().Destroy(object);
    t.Step();  // destroyed at the end of this frame
    // Taken after the frame that carries out the destruction, because the tween may still be
    // updated earlier in that frame.
    const int updatesAtDestruction = updates;
    // Two seconds, longer than the whole tween, so a survivor would show up both as extra updates
    // and as a completion.
    t.Step(120);
    EXPECT_EQ(updates, updatesAtDestruction);
    EXPECT_FALSE(completed);
    EXPECT_EQ(t.World().Tweens().ActiveCount(), 0u);
    EXPECT_EQ(t.log.Count(Engine::LogLevel::Error), 0u);
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                      Ease::OutCubic, Ease::InOutCubic, Ease::InSine, Ease::OutSine,
                      Ease::InOutSine, Ease::InBack, Ease::OutBack, Ease::InOutBack}) {
        // Compared without tolerance, so a curve built on sines or powers has to return exact
        // values at both ends.
        EXPECT_EQ(Engine::EaseValue(ease, 0.0f), 0.0f) << static_cast<int>(ease);
        EXPECT_EQ(Engine::EaseValue(ease, 1.0f), 1.0f) << static_cast<int>(ease);
        EXPECT_EQ(Engine::EaseValue(ease, 2.0f), 1.0f) << "clamped";
    }
}

// Samples inside the range tell the curves apart, which the end points can't. In and Out forms
// mirror each other: InQuad gives 0.25 at one half and OutQuad 1 - 0.25 = 0.75. The Back curves
// leave the range, dipping below 0 on the way in and rising above 1 on the way out.
TEST(Ease, CurvesHaveTheirShapes) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutSine, 1.0f / 3.0f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Engine::EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
}

}  // namespace
