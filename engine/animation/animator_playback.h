#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_pose.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_state_info.h"
#include "engine/animation/state_playback.h"

namespace Engine {

/// Something an animator step ran into, in the order it happened.
struct AnimatorNotice {
    enum class Kind { EVENT, STATE_ENDED };
    Kind kind;
    std::string name;
};

/// The running state machine of one animator, free of any scene: bool parameters, the current
/// state, a cross-fade in progress and the transitions of the shared controller. It produces
/// the pose to apply; the Animator component applies it and delivers the notices.
class AnimatorPlayback {
public:
    /// Reads the values that the scene holds now for the given properties; a cross-fade blends
    /// from them for the properties that only one of its two sides animates.
    using SceneReader = std::function<AnimationPose(const std::vector<TrackKey>& keys)>;

    AnimatorPlayback() = default;
    explicit AnimatorPlayback(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController* Controller() const { return controller_.get(); }
    void Reader(SceneReader reader) { reader_ = std::move(reader); }

    /// Enters the controller's default state when nothing plays yet.
    void EnsureStarted();

    /// Throws std::out_of_range for an unknown state.
    void Play(std::string_view state, float normalizedTime);
    /// Fades over `seconds` of game time; 0 switches at once. Throws std::out_of_range for an
    /// unknown state.
    void CrossFadeSeconds(std::string_view state, double seconds, float normalizedOffset);
    /// Fades over a fraction of the current state's length (of the target's, when none plays).
    void CrossFadeFraction(std::string_view state, float fraction, float normalizedOffset);

    /// Throws std::out_of_range for a parameter the controller does not declare.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    /// Moves on by `seconds` of game time, state time running `speed` times as fast; then takes
    /// at most one transition. Returns what happened, in order.
    std::vector<AnimatorNotice> Advance(double seconds, float speed);

    /// The pose of the current state, blended with the fading one during a cross-fade.
    AnimationPose CurrentPose() const;

    AnimatorStateInfo CurrentStateInfo() const;
    bool IsInTransition() const { return fade_.has_value(); }

private:
    struct Fade {
        StatePlayback from;    // a state still playing out, or
        AnimationPose frozen;  // the blend that an interrupted fade had reached
        AnimationPose base;
        double elapsed = 0.0;
        double duration = 0.0;
        float Weight() const;
    };

    const AnimatorState& Find(std::string_view state) const;
    void StartFade(const AnimatorState& target, double seconds, float offset);
    AnimationPose ReadBase(const AnimationPose& from, const AnimatorState& target) const;
    void AdvanceFade(double seconds, double stateSeconds);
    void TakeTransition();
    bool Allows(const AnimatorTransition& transition) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, bool, std::less<>> bools_;
    StatePlayback current_;
    std::optional<Fade> fade_;
    SceneReader reader_;
};

}  // namespace Engine
