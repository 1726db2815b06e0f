#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_pose.h"
#include "engine/animation/keyframe_track.h"

namespace Engine {

/// A named event at a time of its clip, raised by the animator each time playback reaches it.
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
};

/// A named set of keyframe tracks with a length, a looping flag and events. Clips are shared
/// descriptions owned by the application; playing one never changes it.
class AnimationClip {
public:
    explicit AnimationClip(std::string name, bool loop = false);

    const std::string& Name() const { return name_; }
    bool Loop() const { return loop_; }
    void Loop(bool loop) { loop_ = loop; }

    /// Seconds of one pass: the length set, else the time of the latest key or event.
    float Length() const;
    /// Throws std::invalid_argument for a negative or non-finite length.
    void Length(float seconds);

    /// Adds a track and returns it for its keys. Throws std::invalid_argument when the clip
    /// already animates that property of that object.
    KeyframeTrack& AddTrack(TrackKey key, bool step = false);
    /// Adds an event, keeping them ordered by time; throws std::invalid_argument for a negative
    /// or non-finite time or an empty name.
    AnimationClip& AddEvent(float time, std::string name);

    const std::vector<KeyframeTrack>& Tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& Events() const { return events_; }

    /// The values of every track with keys at `time` seconds into one pass.
    AnimationPose Sample(float time) const;

private:
    std::string name_;
    bool loop_;
    float length_ = -1.0f;
    std::vector<KeyframeTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace Engine
