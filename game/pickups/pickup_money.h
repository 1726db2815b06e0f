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

/// A coin dropped by a killed enemy. Touched, it jumps in an arc to the player, homing on the
/// player while it flies, pays `scoreAmount` into the stats' money, returns to its pool and
/// leaves a collect effect behind.
class PickupMoney : public Engine::Component, public IPickup {
public:
    /// The clone's top object: what flies and what is deactivated on collection.
    Engine::Ref<Engine::Transform> root;
    /// Money paid; the enemy spawner sets it to the killed enemy's drop.
    std::int32_t scoreAmount = 5;
    float jumpHeight = 2.0f;
    /// Speed of the flight: it lasts the distance to the player divided by this.
    float jumpTime = 1.0f;
    /// The share of a half sine wave the arc covers.
    float phase = 0.75f;
    PlayerStats* stats = nullptr;
    /// The collect effect. Required.
    const Engine::Template* coinPrefab = nullptr;
    /// Raised when the flight starts.
    Engine::Event onPickup;
    /// Raised on arrival, before the money is paid.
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
