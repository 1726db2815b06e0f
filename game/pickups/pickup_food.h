#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/pickups/i_pickup.h"
#include "game/pickups/pickup_flight.h"

namespace Engine {
class Template;
class Transform;
}  // namespace Engine

namespace Game {

class PlayerStats;

/// A meal dropped for a kill combo. Touched, it jumps in an arc to the player, homing on the
/// player while it flies, gives `valueAmount` energy back, returns to its pool and leaves an
/// optional collect effect behind.
class PickupFood : public Engine::Component, public IPickup {
public:
    /// The clone's top object: what flies and what is deactivated on collection.
    Engine::Ref<Engine::Transform> root;
    /// Energy given back; every food pickup pays what its template holds.
    std::int32_t valueAmount = 5;
    float jumpHeight = 2.0f;
    /// Speed of the flight: it lasts the distance to the player divided by this.
    float jumpTime = 1.0f;
    /// The share of a half sine wave the arc covers.
    float phase = 0.75f;
    PlayerStats* stats = nullptr;
    /// The collect effect; none leaves no effect.
    const Engine::Template* collectPrefab = nullptr;
    /// Raised when the flight starts.
    Engine::Event onInteract;
    /// Raised on arrival, before the energy is paid.
    Engine::Event onCollect;
    /// Raised on every enable, so also on every reuse from the pool.
    Engine::Event onEnable;
    Engine::Ref<Engine::Transform> playerTrans;
    Engine::Ref<Engine::Transform> myTransform;

    /// Starts the flight; ignored while this drop has already been taken.
    void Interact() override;

    void OnCreate() override;
    void OnEnabled() override;
    void OnStart() override;

private:
    void Move(const glm::vec3& from, float t);
    void OnCollect();
    PlayerStats& Stats() const;

    PickupFlight flight_;
};

}  // namespace Game
