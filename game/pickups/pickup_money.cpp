/*
 * Adds scoreAmount to the stats' score with 32-bit wraparound, then leaves the coin's effect and
 * vibrates.
 */
#include "game/pickups/pickup_money.h"

#include "engine/core/ref.h"
#include "game/pickups/pickup_support.h"
#include "game/stats/player_stats.h"

namespace Game {

void PickupMoney::Pay(PlayerStats& paid) const {
    paid.SetScore(PickupSupport::WrappingAdd(paid.score, scoreAmount));
}

void PickupMoney::Finish() {
    // The coin is already paid and deactivated here, so a throw skips just the effect and the
    // pulse.
    if (coinPrefab == nullptr)
        throw Engine::MissingReferenceError("PickupMoney: coinPrefab is not set");
    LeaveEffect(*coinPrefab);
    Pulse();
}

}  // namespace Game
