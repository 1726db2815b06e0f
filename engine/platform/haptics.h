#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

/// One vibration request as a backend receives it.
struct HapticPulse {
    std::int64_t milliseconds = 0;
    /// 0..1 of the device's strength; 1 when the caller asks for no particular strength.
    float amplitude = 1.0f;
};

/// A device that vibrates: the phone's vibrator, a gamepad's rumble motors, or a recorder.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    /// Called only with a positive length and an amplitude in 0..1.
    virtual void Vibrate(const HapticPulse& pulse) = 0;
    /// Whether the amplitude is honoured; otherwise the device vibrates at its own strength.
    virtual bool HasAmplitudeControl() const { return false; }
};

/// Does nothing: the backend of a machine with nothing to vibrate.
class NullHaptics : public HapticsBackend {
public:
    void Vibrate(const HapticPulse&) override {}
};

/// The process-wide haptics backend. Starts as (and a ProcessState reset returns to) the
/// platform's default: the Android vibrator in the Android build, the browser's vibrator in the
/// browser build, nothing elsewhere.
class Haptics {
public:
    /// A new instance of the platform's default backend.
    static std::shared_ptr<HapticsBackend> PlatformBackend();
    static HapticsBackend& Backend();
    /// Installs `backend` (nullptr: the platform's default).
    static void SetBackend(std::shared_ptr<HapticsBackend> backend);

    /// A length of zero or less is no vibration at all: the Android vibrator rejects such
    /// lengths with an exception. The amplitude is clamped to 0..1.
    static void Vibrate(std::int64_t milliseconds, float amplitude = 1.0f);
};

}  // namespace Engine
