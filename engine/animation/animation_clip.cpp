/*
 * Builds a clip from keyframe tracks and timed events and samples all its tracks at one moment.
 * Tracks are unique per key and events stay sorted by time, both ensured on insertion, so a
 * sampled pose gets at most one value per property. The length is worked out anew on each request
 * unless one was set.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Engine {

AnimationClip::AnimationClip(std::string name, bool loop) : name_(std::move(name)), loop_(loop) {}

float AnimationClip::Length() const {
    // A negative length_ marks "not set", so an explicit length of 0 still counts. Without one, a
    // last key at 1.5 and an event at 2 give 2, and an empty clip gives 0.
    if (length_ >= 0.0f)
        return length_;
    float end = 0.0f;
    for (const auto& track : tracks_)
        end = std::max(end, track.EndTime());
    for (const auto& event : events_)
        end = std::max(end, event.time);
    return end;
}

void AnimationClip::Length(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f)
        throw std::invalid_argument("AnimationClip: the length must be finite and not negative");
    length_ = seconds;
}

KeyframeTrack& AnimationClip::AddTrack(TrackKey key, bool step) {
    for (const auto& track : tracks_) {
        if (track.Key() == key)
            throw std::invalid_argument("AnimationClip '" + name_ +
                                        "': a track for this property of '" + key.path +
                                        "' exists already");
    }
    // Tracks live in a vector: the reference is good until the next AddTrack.
    return tracks_.emplace_back(std::move(key), step);
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name) {
    if (!std::isfinite(time) || time < 0.0f)
        throw std::invalid_argument(
            "AnimationClip: an event's time must be finite and not negative");
    if (name.empty())
        throw std::invalid_argument("AnimationClip: an event needs a name");
    // upper_bound lands after events of equal time, so those keep the order in which they were
    // added.
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, AnimationEvent{time, std::move(name)});
    return *this;
}

AnimationPose AnimationClip::Sample(float time) const {
    AnimationPose pose;
    for (const auto& track : tracks_) {
        // A track without keys has no value to give, so its property stays out of the pose.
        if (!track.Keys().empty())
            pose.emplace(track.Key(), track.Sample(time));
    }
    return pose;
}

}  // namespace Engine
