/*
 * Steps a countdown by the caller's delta and signals its end.
 */
#include "toolkit/utility/timer.h"

namespace Veltro::Utility {

void Timer::Start(float startTime) {
    time = startTime;
}

void Timer::Update(float delta) {
    if (!(time > 0.0f))
        return;
    time -= delta;
    if (time <= 0.0f) {
        // Set before the event, so a listener can call Start again and its new time is kept.
        time = 0.0f;
        Timeout.Invoke();
    }
}

}  // namespace Veltro::Utility
