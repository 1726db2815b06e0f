#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace Engine {

/// A state of an animator: a clip played at a speed. A state without a clip holds no pose and
/// has a length of 0.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;

    /// Seconds of one pass at speed 1.
    float Length() const { return clip ? clip->Length() : 0.0f; }
    bool Loops() const { return clip && clip->Loop(); }
};

/// Holds when the bool parameter named `parameter` equals `value`.
struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

/// A move from one state (or, with an empty `from`, from any other state) to `to`, taken when
/// every condition holds and, with an exit time, once the source's normalized time has reached
/// it. The cross-fade lasts `duration`: seconds when `fixedDuration`, else a fraction of the
/// source state's length. The destination starts at normalized time `offset`.
struct AnimatorTransition {
    std::string from{};
    std::string to{};
    std::vector<AnimatorCondition> conditions{};
    std::optional<float> exitTime{};
    float duration = 0.0f;
    bool fixedDuration = false;
    float offset = 0.0f;
};

/// The shared description of a state machine: states by name, a default state, bool parameters
/// with defaults and transitions. Owned by the application like a template; many animators use
/// one, and none of them changes it.
class AnimatorController {
public:
    explicit AnimatorController(std::string name = {});

    const std::string& Name() const { return name_; }

    /// Adds a state; the first one added is the default until another is named. Throws
    /// std::invalid_argument for an empty or repeated name or a negative or non-finite speed.
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                            float speed = 1.0f);
    /// Throws std::out_of_range for an unknown state.
    void DefaultState(std::string_view name);
    /// The state an animator enters when it starts; none while the controller has no states.
    const AnimatorState* DefaultState() const { return default_; }

    /// Declares a bool parameter; declaring it again replaces its default.
    void AddBool(std::string name, bool defaultValue = false);
    const std::map<std::string, bool, std::less<>>& Bools() const { return bools_; }

    /// Throws std::invalid_argument when a state or parameter it names does not exist, or for a
    /// negative or non-finite duration.
    void AddTransition(AnimatorTransition transition);
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }

    /// The state named `name`, or nullptr.
    const AnimatorState* FindState(std::string_view name) const;
    /// The state named `name`; throws std::out_of_range when there is none.
    const AnimatorState& GetState(std::string_view name) const;
    const std::deque<AnimatorState>& States() const { return states_; }

private:
    std::string name_;
    // A deque keeps the states where they are while more are added: animators hold pointers.
    std::deque<AnimatorState> states_;
    const AnimatorState* default_ = nullptr;
    std::map<std::string, bool, std::less<>> bools_;
    std::vector<AnimatorTransition> transitions_;
};

}  // namespace Engine
