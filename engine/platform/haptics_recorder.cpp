/*
 * Puts a recording backend in place and reads back what it received.
 */
#include "engine/platform/haptics_recorder.h"

namespace Engine {

std::shared_ptr<HapticsRecorder> HapticsRecorder::Install() {
    auto recorder = std::make_shared<HapticsRecorder>();
    // Ownership is shared with the caller, who can still read the pulses after another backend is
    // installed.
    Haptics::SetBackend(recorder);
    return recorder;
}

std::vector<std::int64_t> HapticsRecorder::Lengths() const {
    std::vector<std::int64_t> lengths;
    lengths.reserve(pulses_.size());
    for (const HapticPulse& pulse : pulses_)
        lengths.push_back(pulse.milliseconds);
    return lengths;
}

}  // namespace Engine
