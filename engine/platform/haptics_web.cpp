#include "engine/platform/haptics_web.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

// A page may refuse (no gesture yet, a frame without permission): that is no vibration, not an
// error. (No strict comparisons here: the C++ formatter splits them.)
// clang-format off
EM_JS(void, munchfire_vibrate, (double milliseconds), {
    if (navigator.vibrate) {
        try {
            navigator.vibrate(milliseconds);
        } catch (e) {
        }
    }
});
// clang-format on

namespace Engine {

void WebHaptics::Vibrate(const HapticPulse& pulse) {
    munchfire_vibrate(static_cast<double>(pulse.milliseconds));
}

}  // namespace Engine

#endif
