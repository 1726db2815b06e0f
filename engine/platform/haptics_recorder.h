#pragma once

#include <vector>

#include "engine/platform/haptics.h"

namespace Engine {

/// Keeps every pulse it is asked for, for tests to read.
class HapticsRecorder : public HapticsBackend {
public:
    /// Creates a recorder and makes it the process's backend.
    static std::shared_ptr<HapticsRecorder> Install();

    void Vibrate(const HapticPulse& pulse) override { pulses_.push_back(pulse); }
    bool HasAmplitudeControl() const override { return true; }

    const std::vector<HapticPulse>& Pulses() const { return pulses_; }
    /// The lengths of the pulses in the order they came.
    std::vector<std::int64_t> Lengths() const;
    void Clear() { pulses_.clear(); }

private:
    std::vector<HapticPulse> pulses_;
};

}  // namespace Engine
