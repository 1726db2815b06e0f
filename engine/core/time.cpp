/*
 * Keeps the frame clock, in scaled and real seconds, and the fixed-step clock that World advances,
 * and rejects settings they cannot run on.
 */
#include "engine/core/time.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

void Time::TimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f)
        throw std::invalid_argument("Time: the time scale must be finite and not negative, got " +
                                    std::to_string(scale));
    timeScale_ = scale;
}

void Time::FixedDeltaTime(float seconds) {
    // A zero or negative step would make the fixed-step loop spin forever.
    if (!std::isfinite(seconds) || seconds <= 0.0f)
        throw std::invalid_argument("Time: the fixed step must be positive and finite, got " +
                                    std::to_string(seconds));
    fixedDeltaTime_ = seconds;
}

void Time::BeginFrame(float unscaledSeconds) {
    unscaledDeltaTime_ = unscaledSeconds;
    // Uses the scale as it stands now, so a later change reaches DeltaTime next frame; at scale
    // 0.5, a 0.02 s frame adds 0.01 s to `elapsed_`.
    deltaTime_ = unscaledSeconds * timeScale_;
    elapsed_ += deltaTime_;
    unscaledElapsed_ += unscaledSeconds;
    ++frameCount_;
}

void Time::BeginFixedStep(float seconds) {
    inFixedStep_ = true;
    fixedStepLength_ = seconds;
    fixedElapsed_ += seconds;
}

}  // namespace Engine
