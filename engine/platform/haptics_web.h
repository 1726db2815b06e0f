#pragma once

#include "engine/platform/haptics.h"

namespace Engine {

#ifdef __EMSCRIPTEN__
/// The phone's vibrator through the browser's `navigator.vibrate`, where the browser has one
/// (most phones' browsers; no desktop browser vibrates). Without it a pulse does nothing.
class WebHaptics : public HapticsBackend {
public:
    void Vibrate(const HapticPulse& pulse) override;
};
#endif

}  // namespace Engine
