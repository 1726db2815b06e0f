#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {
class ParticleSystem;
}  // namespace Engine

namespace Game {

class PlayerStats;

/// A burst of sad particles whenever the player loses energy.
class PlayerValueParticles : public Engine::Component {
public:
    PlayerStats* stats = nullptr;
    Engine::Ref<Engine::ParticleSystem> sadParticles;

    /// `value` is the new energy minus the old; only a loss plays the particles.
    void ValueChanged(std::int32_t value);

    void OnCreate() override;
    void OnDestroyed() override;

private:
    Engine::Subscription valueChanged_;
};

}  // namespace Game
