/*
 * Stores one property's keys in time order and samples them by binary search. Add keeps the order
 * and the value types that Sample and its callers rely on, so Sample needs no checks beyond the
 * one for an empty track.
 */
#include "engine/animation/keyframe_track.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Engine {

KeyframeTrack::KeyframeTrack(TrackKey key, bool step) : key_(std::move(key)), step_(step) {
    if (key_.property == TrackProperty::CUSTOM && key_.name.empty())
        throw std::invalid_argument("KeyframeTrack: a custom property track needs a name");
}

KeyframeTrack& KeyframeTrack::Add(float time, PoseValue value) {
    if (!std::isfinite(time) || time < 0.0f)
        throw std::invalid_argument("KeyframeTrack: a key's time must be finite and not negative");
    // PoseWriter::Apply picks the value's type from the property, and std::get would throw there
    // on a mismatch.
    if (!HoldsTypeOf(key_.property, value))
        throw std::invalid_argument("KeyframeTrack: the key's value does not fit the property");
    auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, Keyframe{time, std::move(value)});
    return *this;
}

float KeyframeTrack::EndTime() const {
    return keys_.empty() ? 0.0f : keys_.back().time;
}

PoseValue KeyframeTrack::Sample(float time) const {
    if (keys_.empty())
        throw std::logic_error("KeyframeTrack: sampled a track without keys");
    // Finds the first key later than `time`, so of several keys at exactly that time the last one
    // added counts.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys_.begin())
        return next->value;
    auto prev = std::prev(next);
    if (next == keys_.end() || Steps())
        return prev->value;
    // Cannot be 0, as next is later than `time` and prev is not. With keys at 1 and 3, time 1.5
    // blends at 0.25.
    const float span = next->time - prev->time;
    return BlendValue(prev->value, next->value, (time - prev->time) / span);
}

}  // namespace Engine
