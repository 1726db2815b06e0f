#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Game {

/// Turns `blocked` off while its own object is shown and back on once it is hidden: a dialog over
/// the game keeps the game's world input (dragging, steering) from hearing the taps meant for it.
class DisableWhileShown : public Engine::Component {
public:
    Engine::Ref<Engine::Component> blocked;

    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Game
