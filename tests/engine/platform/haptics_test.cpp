/*
 * Checks the path of a vibration from the static Haptics calls to the installed backend, and which
 * backend is used when none is installed. A recorder stands in for a device and keeps the pulses
 * that get through, so a test installs it first, vibrates, then reads it. The backend is shared by
 * the whole process, which is why the fixture resets process state around each test.
 */
#include "engine/platform/haptics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/platform/haptics_android.h"
#include "engine/platform/haptics_gamepad.h"
#include "engine/platform/haptics_recorder.h"

namespace Engine {
namespace {

class HapticsTest : public ::testing::Test {
protected:
    // Resetting before as well as after also shields a test from state left by code outside this
    // fixture.
    void SetUp() override { ProcessState::ResetAll(); }
    void TearDown() override { ProcessState::ResetAll(); }
};

TEST_F(HapticsTest, PulsesReachTheInstalledBackendInOrder) {
    auto recorder = HapticsRecorder::Install();
    Haptics::Vibrate(75);
    Haptics::Vibrate(20, 0.5f);
    ASSERT_EQ(recorder->Pulses().size(), 2u);
    EXPECT_EQ(recorder->Lengths(), (std::vector<std::int64_t>{75, 20}));
    EXPECT_FLOAT_EQ(recorder->Pulses()[0].amplitude, 1.0f);
    EXPECT_FLOAT_EQ(recorder->Pulses()[1].amplitude, 0.5f);
}

TEST_F(HapticsTest, NonPositiveLengthsAreNoVibration) {
    auto recorder = HapticsRecorder::Install();
    // The smallest 64-bit value is included because it cannot be negated without overflow.
    for (std::int64_t length : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{-75},
                                std::numeric_limits<std::int64_t>::min()})
        Haptics::Vibrate(length);
    EXPECT_TRUE(recorder->Pulses().empty());
}

TEST_F(HapticsTest, AmplitudeIsClampedAndNaNMeansFullStrength) {
    auto recorder = HapticsRecorder::Install();
    Haptics::Vibrate(10, 3.0f);
    Haptics::Vibrate(10, -1.0f);
    // NaN compares false with both bounds, so an ordinary clamp would let it through.
    Haptics::Vibrate(10, std::nanf(""));
    ASSERT_EQ(recorder->Pulses().size(), 3u);
    EXPECT_FLOAT_EQ(recorder->Pulses()[0].amplitude, 1.0f);
    EXPECT_FLOAT_EQ(recorder->Pulses()[1].amplitude, 0.0f);
    EXPECT_FLOAT_EQ(recorder->Pulses()[2].amplitude, 1.0f);
}

TEST_F(HapticsTest, AResetReturnsToThePlatformDefault) {
    auto recorder = HapticsRecorder::Install();
    ProcessState::ResetAll();
    Haptics::Vibrate(75);
    // The test's own handle still reaches the recorder, which shows that the pulse went elsewhere.
    EXPECT_TRUE(recorder->Pulses().empty());
    EXPECT_NE(&Haptics::Backend(), recorder.get());
    EXPECT_FALSE(Haptics::Backend().HasAmplitudeControl());
}

TEST_F(HapticsTest, SettingNoBackendFallsBackToTheDefault) {
    auto recorder = HapticsRecorder::Install();
    Haptics::SetBackend(nullptr);
    Haptics::Vibrate(75);
    EXPECT_TRUE(recorder->Pulses().empty());
}

TEST_F(HapticsTest, GamepadRumbleWithoutControllersDoesNothing) {
    GamepadRumbleHaptics rumble;
    rumble.Vibrate(HapticPulse{75, 1.0f});
    // The longest length the type can hold must also be accepted with no controller attached.
    rumble.Vibrate(HapticPulse{std::numeric_limits<std::int64_t>::max(), 0.5f});
    EXPECT_TRUE(rumble.HasAmplitudeControl());
}

TEST_F(HapticsTest, TheDesktopsOwnDeviceIsAGamepadWhereGamepadsRunAndNothingElsewhere) {
    // The temporary that owns the backend lives until the end of the full expression, so the cast
    // sees a live object.
    EXPECT_NE(dynamic_cast<GamepadRumbleHaptics*>(Haptics::PlatformBackend(true).get()), nullptr);
    EXPECT_NE(dynamic_cast<NullHaptics*>(Haptics::PlatformBackend(false).get()), nullptr);
    EXPECT_NE(dynamic_cast<NullHaptics*>(&Haptics::Backend()), nullptr);
}

TEST_F(HapticsTest, TheAndroidBridgeIsEmptyOffAndroid) {
    const AndroidVibratorBridge& bridge = OpenAndroidVibrator();
    EXPECT_FALSE(bridge.playerClass);
    EXPECT_FALSE(bridge.currentActivity);
    EXPECT_FALSE(bridge.vibrator);
}

}  // namespace
}  // namespace Engine
