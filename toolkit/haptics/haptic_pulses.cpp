/*
 * Passes the requested length unchanged to the static vibrator call.
 */
#include "toolkit/haptics/haptic_pulses.h"

#include "toolkit/utility/vibrator.h"

void HapticPulses::Pulse(std::int32_t ms) {
    Veltro::Utility::Vibrator::Vibrate(ms);
}
