#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Game {

/// Raises onEnable whenever it is enabled, so that a scene can start effects when an object
/// appears.
class ParticlePlayer : public Engine::Component {
public:
    Engine::Event onEnable;

    void OnEnabled() override { onEnable.Invoke(); }
};

}  // namespace Game
