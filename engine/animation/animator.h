#pragma once

#include "engine/animation/pose_writer.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_playback.h"
#include "engine/animation/animator_state_info.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {

class SceneObject;

/// Plays the states of a shared AnimatorController on its object and the objects below it.
/// Every frame (while enabled and active) it advances by the scaled frame time, takes the
/// controller's transitions, writes the blended pose, then raises the events that playback
/// reached. Unknown states and parameters are errors (std::out_of_range). There is one layer,
/// layer 0.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController* Controller() const { return playback_.Controller(); }
    /// Replaces the controller: parameters go back to its defaults and playback starts over at
    /// its default state.
    void Controller(std::shared_ptr<const AnimatorController> controller);

    /// Switches to `state` at once, starting at `normalizedTime` (1 is the end of a pass).
    void Play(std::string_view state, float normalizedTime = 0.0f);
    /// Fades to `state` over `normalizedDuration` times the current state's length; the target
    /// starts at `normalizedTimeOffset`. A duration of 0 switches at once (also to the state
    /// already playing, which restarts).
    void CrossFade(std::string_view state, float normalizedDuration,
                   float normalizedTimeOffset = 0.0f);
    /// Fades to `state` over `seconds` of game time (scaled, not affected by `Speed`).
    void CrossFadeInFixedTime(std::string_view state, float seconds,
                              float normalizedTimeOffset = 0.0f);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    /// Multiplies the states' playback rate (2 plays a clip in half the time); 1 by default.
    float Speed() const { return speed_; }
    /// Throws std::invalid_argument for a negative or non-finite speed.
    void Speed(float speed);

    /// Throws std::out_of_range for a layer other than 0.
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    std::string GetCurrentStateName() const { return GetCurrentStateInfo().name; }
    bool IsInTransition(int layer = 0) const;
    int LayerCount() const { return 1; }

    /// Routes the custom property `name` of the object at `path` ("" for this object) to
    /// `setter`, so that clips can drive a value the animator cannot reach itself (a fill
    /// amount, a material colour channel). Binding again replaces the setter.
    void BindProperty(std::string path, std::string name, std::function<void(float)> setter);

    /// The handlers of the clip event `name`, raised after `onEvent` each time playback reaches
    /// the event.
    Event& EventHandlers(std::string_view name);

    /// Raised with the event's name for every clip event reached, in clip time order.
    CallbackList<const std::string&> onEvent;
    /// Raised with the state's name when a state that does not loop reaches the end of its
    /// clip, once per entry into the state.
    CallbackList<const std::string&> onStateEnded;

    void OnCreate() override;
    void OnUpdate() override;

private:
    void Attach();
    void ApplyPose();
    AnimationPose ReadScene(const std::vector<TrackKey>& keys);
    void Deliver(const std::vector<AnimatorNotice>& notices);

    AnimatorPlayback playback_;
    float speed_ = 1.0f;
    PoseWriter writer_{"Animator"};
    std::map<std::string, Event, std::less<>> handlers_;
};

}  // namespace Engine
