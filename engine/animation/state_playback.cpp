/*
 * Keeps a state's clock as unwrapped seconds and derives the rest from it: normalised time, the
 * clip position to sample and the events passed. Advance moves the clock, raises the events
 * between the old and new time, then checks for the end.
 */
#include "engine/animation/state_playback.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// A looping clip much shorter than a frame would otherwise raise its events without bound.
constexpr double kMaxPassesPerAdvance = 10000.0;

}  // namespace

StatePlayback::StatePlayback(const AnimatorState& state, float normalizedTime)
    : state_(&state), time_(static_cast<double>(normalizedTime) * state.Length()) {}

float StatePlayback::NormalizedTime() const {
    const float length = Length();
    return length > 0.0f ? static_cast<float>(time_ / length) : 1.0f;
}

bool StatePlayback::Advance(double seconds, const EventSink& onEvent) {
    if (!state_)
        return false;
    const double from = time_;
    // A negative step leaves the clock where it is, as it does not run backwards.
    time_ += std::max(seconds, 0.0);
    RaiseEvents(from, time_, onEvent);
    // Set only after the events are raised, because InWindow reads it to include the starting
    // point on the first call.
    advanced_ = true;
    if (state_->Loops() || endReported_ || time_ + kPlaybackTolerance < Length())
        return false;
    endReported_ = true;
    return true;
}

AnimationPose StatePlayback::Sample() const {
    if (!state_ || !state_->clip)
        return {};
    const double length = Length();
    // A one-shot state holds its last values; a looping one wraps, so 2.5 s in a 1 s clip samples
    // at 0.5.
    double local = std::min(time_, length);
    if (state_->Loops() && length > 0.0)
        local = std::fmod(time_, length);
    return state_->clip->Sample(static_cast<float>(local));
}

// Both edges shift by the same tolerance, so an event at 0.5 is raised by a step ending at
// 0.499995 and not again by the next one.
bool StatePlayback::InWindow(double time, double from, double to) const {
    const bool afterStart =
        advanced_ ? time > from + kPlaybackTolerance : time >= from - kPlaybackTolerance;
    return afterStart && time <= to + kPlaybackTolerance;
}

void StatePlayback::RaiseEvents(double from, double to, const EventSink& onEvent) const {
    if (!state_->clip || !onEvent)
        return;
    if (state_->Loops() && Length() > 0.0f)
        return RaiseLoopEvents(from, to, onEvent);
    for (const auto& event : state_->clip->Events()) {
        if (InWindow(event.time, from, to))
            onEvent(event);
    }
}

void StatePlayback::RaiseLoopEvents(double from, double to, const EventSink& onEvent) const {
    const double length = Length();
    const double first = std::floor((from - kPlaybackTolerance) / length);
    const double last =
        std::min(std::floor((to + kPlaybackTolerance) / length), first + kMaxPassesPerAdvance);
    // Event times are laid out pass by pass. With length 1 and a step from 0.9 to 2.2, passes 0 to
    // 2 are tried and an event at 0.5 is raised once, at 1.5. From time 0 the first pass comes out
    // as -1, hence the lower limit.
    for (double pass = std::max(first, 0.0); pass <= last; pass += 1.0) {
        for (const auto& event : state_->clip->Events()) {
            if (InWindow(pass * length + event.time, from, to))
                onEvent(event);
        }
    }
}

}  // namespace Engine
