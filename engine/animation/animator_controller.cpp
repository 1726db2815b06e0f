/*
 * Assembles a state machine description and checks it piece by piece. Names are resolved at the
 * moment of adding, so states and bool parameters must exist before a transition refers to them,
 * and a state before it is made the default. Each check comes before the change it guards, so a
 * call that throws leaves the controller as it was.
 */
#include "engine/animation/animator_controller.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

bool IsNonNegative(float value) {
    // isfinite is needed for infinity, which would pass the comparison alone; NaN fails both
    // tests.
    return std::isfinite(value) && value >= 0.0f;
}

}  // namespace

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

AnimatorState& AnimatorController::AddState(std::string name,
                                            std::shared_ptr<const AnimationClip> clip,
                                            float speed) {
    // Unique names let FindState stop at its first match, and barring the empty name keeps it free
    // to mean "any state" in a transition.
    if (name.empty() || FindState(name))
        throw std::invalid_argument("AnimatorController '" + name_ +
                                    "': a state needs a new, non-empty name ('" + name + "')");
    if (!IsNonNegative(speed))
        throw std::invalid_argument("AnimatorController: a state's speed must not be negative");
    AnimatorState& state =
        states_.emplace_back(AnimatorState{std::move(name), std::move(clip), speed});
    // Only the first state added gets here with no default; later ones leave the pointer alone,
    // even after DefaultState has changed it.
    if (!default_)
        default_ = &state;
    return state;
}

void AnimatorController::DefaultState(std::string_view name) {
    default_ = &GetState(name);
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
    // Transitions refer to parameters by name, so declaring one again does not disturb those
    // already added.
    bools_[std::move(name)] = defaultValue;
}

void AnimatorController::AddTransition(AnimatorTransition transition) {
    // An empty source stands for any state and skips the lookup. An empty destination always fails
    // the next check, since no state can have that name.
    if (!transition.from.empty() && !FindState(transition.from))
        throw std::invalid_argument("AnimatorController: no state '" + transition.from + "'");
    if (!FindState(transition.to))
        throw std::invalid_argument("AnimatorController: no state '" + transition.to + "'");
    // An empty condition list passes, giving a transition that does not depend on parameters.
    for (const auto& condition : transition.conditions) {
        if (!bools_.contains(condition.parameter))
            throw std::invalid_argument("AnimatorController: no bool parameter '" +
                                        condition.parameter + "'");
    }
    if (!IsNonNegative(transition.duration))
        throw std::invalid_argument(
            "AnimatorController: a transition's duration must not be negative");
    // Transitions are kept in the order they were added, which is the order Transitions() shows to
    // its readers.
    transitions_.push_back(std::move(transition));
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const auto& state : states_) {
        if (state.name == name)
            return &state;
    }
    return nullptr;
}

const AnimatorState& AnimatorController::GetState(std::string_view name) const {
    if (const AnimatorState* state = FindState(name))
        return *state;
    throw std::out_of_range("AnimatorController '" + name_ + "': no state '" + std::string(name) +
                            "'");
}

}  // namespace Engine
