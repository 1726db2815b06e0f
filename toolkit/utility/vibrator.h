#pragma once

#include <cstdint>

#include "engine/platform/haptics_android.h"

namespace Veltro::Utility {

/// The phone's vibrator. Every tactile moment of the game goes through Vibrate; off Android the
/// pulse goes to the process's haptics backend (a gamepad's rumble on desktop, a recorder in
/// tests).
class Vibrator {
public:
    Vibrator() = delete;

    /// The class of the running activity, the activity, and its vibrator service: opened on the
    /// first use of Vibrator, empty off Android.
    static Engine::JavaObject playerClass;
    static Engine::JavaObject currentActivity;
    static Engine::JavaObject vibrator;

    /// One vibration of that many milliseconds. No setting is consulted: every request
    /// vibrates, except that a length of zero or less is no vibration.
    static void Vibrate(std::int64_t milliseconds);
    /// True in the Android build.
    static bool IsAndroid();

private:
    static void Initialise();
};

}  // namespace Veltro::Utility
