#pragma once

#include <vector>

#include "engine/animation/animation_pose.h"

namespace Engine {

/// One key of a track: a value at a time in seconds from the clip's start.
struct Keyframe {
    float time = 0.0f;
    PoseValue value;
};

/// The keys of one property of one target object. Between keys the value is interpolated
/// (linearly, or on the short path for rotations) unless the track steps; the active flag always
/// steps. Before the first key the first value holds, after the last key the last one.
class KeyframeTrack {
public:
    /// Throws std::invalid_argument for a CUSTOM track without a name.
    explicit KeyframeTrack(TrackKey key, bool step = false);

    /// Adds a key, keeping the keys ordered by time (a key at an existing time goes after it).
    /// Throws std::invalid_argument for a value of the wrong type or a negative or non-finite
    /// time.
    KeyframeTrack& Add(float time, PoseValue value);

    const TrackKey& Key() const { return key_; }
    bool Steps() const { return step_ || key_.property == TrackProperty::ACTIVE; }
    const std::vector<Keyframe>& Keys() const { return keys_; }
    /// The time of the last key, 0 without keys.
    float EndTime() const;

    /// The value at `time`; throws std::logic_error for a track without keys.
    PoseValue Sample(float time) const;

private:
    TrackKey key_;
    bool step_;
    std::vector<Keyframe> keys_;
};

}  // namespace Engine
