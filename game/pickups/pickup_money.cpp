/*
 * Adds the coin's worth to the score with wrapping addition, then clones the collect effect before
 * vibrating, so the check for its template comes first.
 */
#include "game/pickups/pickup_money.h"

#include "engine/core/ref.h"
#include "engine/core/required.h"
#include "game/pickups/pickup_support.h"
#include "game/stats/player_stats.h"
#include "toolkit/utility/wrapping.h"

namespace Game {

void PickupMoney::Pay(PlayerStats& paid) const {
    paid.SetScore(Veltro::Utility::WrappingAdd(paid.score, scoreAmount));
}

void PickupMoney::Finish() {
    LeaveEffect(Engine::Required(coinPrefab, "PickupMoney", Object(), "coinPrefab"));
    Pulse();
}

}  // namespace Game
