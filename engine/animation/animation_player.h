#pragma once

#include "engine/animation/pose_writer.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/state_playback.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {

class SceneObject;

/// Plays named clips on its object and the objects below it, without a state machine: the
/// screen fades and other one-off moves. Each clip sits on a layer; playing a clip stops the
/// other clips of its layer, and where two layers animate one property the higher layer wins.
/// Every frame (while enabled and active) the playing clips advance by the scaled frame time,
/// the pose is written, then the events that playback reached are raised. A clip that does not
/// loop stops at its end, leaving its last pose in place.
class AnimationPlayer : public Component {
public:
    /// Adds `clip` under its name, or replaces the clip of that name (which stops it).
    /// Throws std::invalid_argument for a null clip.
    void AddClip(std::shared_ptr<const AnimationClip> clip, int layer = 0);
    bool HasClip(std::string_view name) const;

    /// Plays `name` from its start, stopping every other clip of its layer; a clip that is
    /// playing already goes on where it is. Throws std::out_of_range for an unknown clip.
    void Play(std::string_view name);
    void Stop(std::string_view name);
    void Stop();
    bool IsPlaying(std::string_view name) const;
    bool IsPlaying() const;

    /// Multiplies the playback rate of every clip; throws std::invalid_argument for a negative
    /// or non-finite speed.
    float Speed() const { return speed_; }
    void Speed(float speed);

    /// Routes the custom property `name` of the object at `path` ("" for this object) to
    /// `setter`; binding again replaces it.
    void BindProperty(std::string path, std::string name, std::function<void(float)> setter);

    /// The handlers of the clip event `name`, raised after `onEvent` each time playback reaches
    /// the event.
    Event& EventHandlers(std::string_view name);
    /// Raised with the event's name for every clip event reached, in clip time order.
    CallbackList<const std::string&> onEvent;
    /// Raised with the clip's name when a clip that does not loop reaches its end.
    CallbackList<const std::string&> onClipEnded;

    void OnUpdate() override;

private:
    struct Entry {
        AnimatorState state;  // the clock runs over a state of its own
        int layer = 0;
        StatePlayback playback;
        bool playing = false;
    };
    struct Notice {
        std::string name;
        bool ended = false;
    };

    Entry& Find(std::string_view name);
    const Entry* TryFind(std::string_view name) const;
    void Start(Entry& entry);
    void Advance(Entry& entry, float seconds, std::vector<Notice>& notices);
    void ApplyPose();
    void Deliver(const std::vector<Notice>& notices);

    // A deque keeps entries in place: their playbacks point at their states.
    std::deque<Entry> entries_;
    float speed_ = 1.0f;
    PoseWriter writer_{"AnimationPlayer"};
    std::map<std::string, Event, std::less<>> handlers_;
};

}  // namespace Engine
