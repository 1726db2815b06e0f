/*
 * Paces frames by storing just one time, the start of the next slot.
 */
#include "app/frame_limiter.h"

#include <algorithm>

namespace App {

double FrameInterval(int refreshRate) {
    return 1.0 / (refreshRate > 0 ? refreshRate : kFallbackRefreshRate);
}

double FrameLimiter::WaitBefore(double now) {
    if (interval_ <= 0.0)
        return 0.0;
    if (!started_) {
        started_ = true;
        next_ = now + interval_;
        return 0.0;
    }
    const double wait = std::max(0.0, next_ - now);
    // With interval 0.1, calls at 0.0, 0.04 and 0.35 wait 0, 0.06 and 0, leaving the slot at 0.45.
    next_ = std::max(next_, now) + interval_;
    return wait;
}

}  // namespace App
