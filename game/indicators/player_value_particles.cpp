/*
 * Listens to the stats' signed changes from creation to destruction and plays the particles for
 * losses alone.
 */
#include "game/indicators/player_value_particles.h"

#include "engine/core/required.h"
#include "engine/render/particle_system.h"
#include "game/stats/player_stats.h"

namespace Game {

void PlayerValueParticles::OnCreate() {
    PlayerStats& shown = Engine::Required(stats, "PlayerValueParticles", Object(), "stats");
    valueChanged_ =
        shown.valueChanged.AddListener(Engine::Ref<PlayerValueParticles>(*this),
                                       [this](std::int32_t value) { ValueChanged(value); });
}

void PlayerValueParticles::OnDestroyed() {
    valueChanged_.Release();
}

void PlayerValueParticles::ValueChanged(std::int32_t value) {
    // A change of 0 is no loss: -1 plays the particles, 0 and 5 leave them as they are.
    if (value < 0)
        sadParticles->Play();
}

}  // namespace Game
