/*
 * Pays the meal's worth into the player's energy with wrapping addition, then vibrates before
 * cloning the collect effect, which is optional.
 */
#include "game/pickups/pickup_food.h"

#include "game/pickups/pickup_support.h"
#include "game/stats/player_stats.h"
#include "toolkit/utility/wrapping.h"

namespace Game {

void PickupFood::Pay(PlayerStats& paid) const {
    paid.SetValue(Veltro::Utility::WrappingAdd(paid.value, valueAmount));
}

void PickupFood::Finish() {
    Pulse();
    if (collectPrefab != nullptr)
        LeaveEffect(*collectPrefab);
}

}  // namespace Game
