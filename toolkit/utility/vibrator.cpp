/*
 * Both public calls first make sure the bridge's three Java objects sit in the static fields, then
 * pulses go on to the haptics backend with their length as given.
 */
#include "toolkit/utility/vibrator.h"

#include "engine/platform/haptics.h"

namespace Veltro::Utility {

Engine::JavaObject Vibrator::playerClass;
Engine::JavaObject Vibrator::currentActivity;
Engine::JavaObject Vibrator::vibrator;

void Vibrator::Initialise() {
    // The function-local static runs the lambda once, even if threads race here; later calls skip
    // it.
    static const bool initialised = [] {
        const Engine::AndroidVibratorBridge& bridge = Engine::OpenAndroidVibrator();
        playerClass = bridge.playerClass;
        currentActivity = bridge.currentActivity;
        vibrator = bridge.vibrator;
        return true;
    }();
    (void)initialised;
}

void Vibrator::Vibrate(std::int64_t milliseconds) {
    Initialise();
    Engine::Haptics::Vibrate(milliseconds);
}

bool Vibrator::IsAndroid() {
    Initialise();
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

}  // namespace Veltro::Utility
