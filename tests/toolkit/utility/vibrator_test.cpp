/*
 * Checks which vibration requests reach the platform, directly through Vibrator and through the
 * HapticPulses component. Each test installs a recorder first, makes its requests and compares the
 * recorded lengths in order. The button tests also cover the listener's tie to the component that
 * it calls.
 */
#include "toolkit/utility/vibrator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/platform/haptics_recorder.h"
#include "engine/ui/button.h"
#include "support/test_world.h"
#include "toolkit/haptics/haptic_pulses.h"

namespace Veltro::Utility {
namespace {

class VibratorTest : public ::testing::Test {
protected:
    TestSupport::TestWorld test;
    std::shared_ptr<Engine::HapticsRecorder> recorder = Engine::HapticsRecorder::Install();
};

TEST_F(VibratorTest, EveryRequestVibratesOnceForItsLength) {
    Vibrator::Vibrate(75);
    Vibrator::Vibrate(75);
    Vibrator::Vibrate(300);
    EXPECT_EQ(recorder->Lengths(), (std::vector<std::int64_t>{75, 75, 300}));
}

TEST_F(VibratorTest, LengthsBeyondThirtyTwoBitsArePassedWhole) {
    // This does not fit in 32 bits; cut down to them it would arrive as 705,032,704.
    const std::int64_t length = 5'000'000'000;
    Vibrator::Vibrate(length);
    EXPECT_EQ(recorder->Lengths(), (std::vector<std::int64_t>{length}));
}

TEST_F(VibratorTest, ZeroAndNegativeLengthsVibrateNothing) {
    Vibrator::Vibrate(0);
    Vibrator::Vibrate(-75);
    EXPECT_TRUE(recorder->Pulses().empty());
}

TEST_F(VibratorTest, OffAndroidTheJavaHandlesStayEmpty) {
    EXPECT_FALSE(Vibrator::IsAndroid());
    // A request is made first, so the handles are shown to stay empty after use and not just at
    // the start.
    Vibrator::Vibrate(1);
    EXPECT_FALSE(Vibrator::playerClass);
    EXPECT_FALSE(Vibrator::currentActivity);
    EXPECT_FALSE(Vibrator::vibrator);
}

TEST_F(VibratorTest, PulsesWiredToAButtonVibrateForTheirLength) {
    Engine::SceneObject& object = test.Create("button");
    auto& pulses = object.AddComponent<HapticPulses>();
    auto& button = object.AddComponent<Engine::Button>();
    button.onClick.AddPersistentListener(Engine::Ref<HapticPulses>(pulses),
                                         [&pulses] { pulses.Pulse(40); });
    button.Click();
    // The negative length is dropped, while the largest signed 32-bit value passes unchanged, so
    // two pulses are recorded in all.
    pulses.Pulse(-5);
    pulses.Pulse(2'147'483'647);
    EXPECT_EQ(recorder->Lengths(), (std::vector<std::int64_t>{40, 2'147'483'647}));
}

TEST_F(VibratorTest, PulsesOfADestroyedComponentAreNotCalled) {
    Engine::SceneObject& object = test.Create("pulser");
    auto& pulses = object.AddComponent<HapticPulses>();
    // The button has an object of its own, so it survives when the pulses are destroyed.
    auto& button = test.Create("button").AddComponent<Engine::Button>();
    // The lambda holds a plain reference that dangles once the component is gone. The Ref passed
    // with it is what ties the listener to the component's lifetime.
    button.onClick.AddPersistentListener(Engine::Ref<HapticPulses>(pulses),
                                         [&pulses] { pulses.Pulse(75); });
    test.Scene().Destroy(object);
    test.Step();
    button.Click();
    EXPECT_TRUE(recorder->Pulses().empty());
}

}  // namespace
}  // namespace Veltro::Utility
