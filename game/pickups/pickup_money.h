#pragma once

#include <cstdint>

#include "game/pickups/arc_pickup.h"

namespace Game {

/// A coin dropped by a killed enemy. Touched, it jumps in an arc to the player, homing on the
/// player while it flies, pays `scoreAmount` into the stats' money, returns to its pool and
/// leaves a collect effect behind.
class PickupMoney : public ArcPickup {
public:
    PickupMoney() : ArcPickup("PickupMoney") {}

    /// Money paid; the enemy spawner sets it to the killed enemy's drop.
    std::int32_t scoreAmount = 5;
    /// The collect effect. Required.
    const Engine::Template* coinPrefab = nullptr;
    /// Raised when the flight starts.
    Engine::Event onPickup;

private:
    Engine::Event& FlightStarted() override { return onPickup; }
    void Pay(PlayerStats& paid) const override;
    void Finish() override;
};

}  // namespace Game
