#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {
class UiText;
}  // namespace Engine

namespace Game {

class PlayerStats;

/// Shows the player's energy, as ammunition, as a plain number.
class LabelAmmo : public Engine::Component {
public:
    PlayerStats* stats = nullptr;
    Engine::Ref<Engine::UiText> label;

    void UpdateValue();

    void OnCreate() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    Engine::Subscription onValueUpdate_;
};

}  // namespace Game
