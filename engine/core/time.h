#pragma once

#include <cstdint>

namespace Engine {

/// The world's clock. Properties read with `X()` and write with `X(value)`.
class Time {
public:
    /// Scaled seconds of this frame; inside a fixed step, the length of that step.
    float DeltaTime() const { return inFixedStep_ ? fixedStepLength_ : deltaTime_; }
    /// Seconds of this frame before the time scale.
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }

    float TimeScale() const { return timeScale_; }
    /// Throws std::invalid_argument for a negative or non-finite scale.
    void TimeScale(float scale);

    /// The length of the next fixed step (0.02 s unless set).
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    /// Takes effect at the next fixed step; throws std::invalid_argument unless positive and
    /// finite.
    void FixedDeltaTime(float seconds);

    /// Scaled seconds since the world started (`time`).
    float Elapsed() const { return static_cast<float>(elapsed_); }
    /// Real seconds since the world started (`unscaledTime`).
    float UnscaledElapsed() const { return static_cast<float>(unscaledElapsed_); }
    /// Seconds of simulation covered by the fixed steps run so far.
    float FixedElapsed() const { return static_cast<float>(fixedElapsed_); }
    /// Frames begun so far: 1 during the first frame.
    std::uint64_t FrameCount() const { return frameCount_; }
    bool InFixedStep() const { return inFixedStep_; }

private:
    friend class World;
    void BeginFrame(float unscaledSeconds);
    void BeginFixedStep(float seconds);
    void EndFixedStep() { inFixedStep_ = false; }

    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f;
    float fixedStepLength_ = 0.02f;
    double elapsed_ = 0.0;
    double unscaledElapsed_ = 0.0;
    double fixedElapsed_ = 0.0;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace Engine
