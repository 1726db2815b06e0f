#include "game/pickups/pickup_money.h"

#include "engine/core/ref.h"
#include "game/pickups/pickup_support.h"
#include "game/stats/player_stats.h"
#include "toolkit/utility/wrapping.h"

namespace Game {

void PickupMoney::Pay(PlayerStats& paid) const {
    paid.SetScore(Veltro::Utility::WrappingAdd(paid.score, scoreAmount));
}

void PickupMoney::Finish() {
    if (coinPrefab == nullptr)
        throw Engine::MissingReferenceError("PickupMoney: coinPrefab is not set");
    LeaveEffect(*coinPrefab);
    Pulse();
}

}  // namespace Game
