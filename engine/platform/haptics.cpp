#include "engine/platform/haptics.h"

#include <algorithm>
#include <utility>

#include "engine/core/process_state.h"
#include "engine/platform/haptics_android.h"
#include "engine/platform/haptics_web.h"

namespace Engine {

namespace {

std::shared_ptr<HapticsBackend>& Current() {
    static std::shared_ptr<HapticsBackend> current;
    if (!current) {
        // Registered on first use: a process that never vibrates has nothing to reset.
        ProcessState::Register("Engine.Haptics", [] { Haptics::SetBackend(nullptr); });
        current = Haptics::PlatformBackend();
    }
    return current;
}

}  // namespace

HapticsBackend& Haptics::Backend() {
    return *Current();
}

void Haptics::SetBackend(std::shared_ptr<HapticsBackend> backend) {
    std::shared_ptr<HapticsBackend>& current = Current();
    current = backend ? std::move(backend) : PlatformBackend();
}

std::shared_ptr<HapticsBackend> Haptics::PlatformBackend() {
#if defined(__ANDROID__)
    return std::make_shared<AndroidHaptics>(OpenAndroidVibrator());
#elif defined(__EMSCRIPTEN__)
    return std::make_shared<WebHaptics>();
#else
    return std::make_shared<NullHaptics>();
#endif
}

void Haptics::Vibrate(std::int64_t milliseconds, float amplitude) {
    if (milliseconds <= 0)
        return;
    // A NaN amplitude would reach the device as garbage; treat it as no strength asked for.
    const float strength = amplitude == amplitude ? std::clamp(amplitude, 0.0f, 1.0f) : 1.0f;
    Backend().Vibrate(HapticPulse{milliseconds, strength});
}

}  // namespace Engine
