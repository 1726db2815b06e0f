#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {
class UiText;
}  // namespace Engine

namespace Game {

class PlayerStats;

/// Shows the player's money as a plain number.
class LabelScore : public Engine::Component {
public:
    PlayerStats* stats = nullptr;
    Engine::Ref<Engine::UiText> label;

    void UpdateScore();

    void OnCreate() override;
    void OnEnabled() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    Engine::Subscription onScoreUpdate_;
};

}  // namespace Game
