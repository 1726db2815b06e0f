#pragma once

#include <functional>

#include "engine/animation/animation_pose.h"
#include "engine/animation/animator_controller.h"

namespace Engine {

/// Frame lengths are floats that rarely add up exactly: a key, event, end or fade end this close
/// (in seconds or normalised time) to the clock counts as reached, so a clip stepped in tenths
/// ends on its tenth frame, not the next.
inline constexpr double kPlaybackTolerance = 1e-5;

/// The clock of one playing state: where it is in its clip, which events it has passed, and
/// whether a state that does not loop has reached its end.
class StatePlayback {
public:
    using EventSink = std::function<void(const AnimationEvent&)>;

    StatePlayback() = default;
    /// Starts `state` at `normalizedTime` (1 is the end of the first pass).
    StatePlayback(const AnimatorState& state, float normalizedTime);

    const AnimatorState* State() const { return state_; }
    explicit operator bool() const { return state_ != nullptr; }

    /// Seconds of one pass at speed 1.
    float Length() const { return state_ ? state_->Length() : 0.0f; }
    /// Passes played: grows past 1 after the first pass, for looping and one-shot states alike.
    /// A state of length 0 reads 1.
    float NormalizedTime() const;

    /// Moves the clock on by `seconds` of state time and hands each event reached to `onEvent`
    /// in time order, every pass of a looping state included. The first call after the start
    /// also raises the events at the starting point. Returns true once, on the call in which a
    /// state that does not loop reaches its end.
    bool Advance(double seconds, const EventSink& onEvent);

    /// The clip's values at the current time; empty for a state without a clip.
    AnimationPose Sample() const;

private:
    void RaiseEvents(double from, double to, const EventSink& onEvent) const;
    void RaiseLoopEvents(double from, double to, const EventSink& onEvent) const;
    bool InWindow(double time, double from, double to) const;

    const AnimatorState* state_ = nullptr;
    double time_ = 0.0;
    bool advanced_ = false;
    bool endReported_ = false;
};

}  // namespace Engine
