#pragma once

#include <cstdint>

#include "game/pickups/arc_pickup.h"

namespace Game {

/// A meal dropped for a kill combo. Touched, it jumps in an arc to the player, homing on the
/// player while it flies, gives `valueAmount` energy back, returns to its pool and leaves an
/// optional collect effect behind.
class PickupFood : public ArcPickup {
public:
    PickupFood() : ArcPickup("PickupFood") {}

    /// Energy given back; every food pickup pays what its template holds.
    std::int32_t valueAmount = 5;
    /// The collect effect; none leaves no effect.
    const Engine::Template* collectPrefab = nullptr;
    /// Raised when the flight starts.
    Engine::Event onInteract;

private:
    Engine::Event& FlightStarted() override { return onInteract; }
    void Pay(PlayerStats& paid) const override;
    void Finish() override;
};

}  // namespace Game
