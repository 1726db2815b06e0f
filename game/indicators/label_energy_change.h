#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {
class Animator;
class UiText;
}  // namespace Engine

namespace Game {

class PlayerStats;

/// A floating label for every change of the player's energy: "+5" playing "get_ammo", "-12"
/// playing "lose_ammo", the animation restarting on every change.
class LabelEnergyChange : public Engine::Component {
public:
    PlayerStats* stats = nullptr;
    Engine::Ref<Engine::UiText> label;
    Engine::Ref<Engine::Animator> anim;

    /// `value` is the new energy minus the old.
    void ValueChanged(std::int32_t value);

    void OnCreate() override;
    void OnDestroyed() override;

private:
    Engine::Subscription valueChanged_;
};

}  // namespace Game
