#pragma once

#include "engine/platform/haptics.h"

namespace Engine {

/// An opaque global reference to a Java object of the Android platform; empty off Android.
/// Held for the whole process, as the vibrator is.
struct JavaObject {
    void* globalRef = nullptr;
    explicit operator bool() const { return globalRef != nullptr; }
};

/// The Java objects through which the phone's vibrator is reached.
struct AndroidVibratorBridge {
    JavaObject playerClass;      ///< the class of the running activity
    JavaObject currentActivity;  ///< the running activity
    JavaObject vibrator;         ///< its "vibrator" system service
};

/// Opens the bridge on first call (the activity's class, the activity, then its vibrator
/// service) and returns the same objects afterwards. Every member is empty off Android, and
/// those after a failed step are empty on Android.
const AndroidVibratorBridge& OpenAndroidVibrator();

#ifdef __ANDROID__
/// The phone's vibrator through JNI.
class AndroidHaptics : public HapticsBackend {
public:
    explicit AndroidHaptics(const AndroidVibratorBridge& bridge) : vibrator_(bridge.vibrator) {}
    /// Calls vibrate(long) on the service; a Java exception is cleared and logged.
    void Vibrate(const HapticPulse& pulse) override;

private:
    JavaObject vibrator_;
};
#endif

}  // namespace Engine
