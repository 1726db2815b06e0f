/*
 * Prices a held item, decides whether the player can spare it, and carries out the sale. Sell asks
 * CanSell first, and both use SaleValue, so the sum tested is the sum paid.
 */
#include "game/grid/sell_bin.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "game/grid/grid_spacer.h"
#include "game/grid/slot_item.h"
#include "game/stats/player_stats.h"

namespace Game {

std::int32_t SellBin::SaleValue(std::int32_t level, std::int32_t price) {
    if (level < 0 || price <= 0)
        return 0;
    // At price 200, level 0 gives 100 and level 3 gives 1600 / 2 = 800. Fractions are cut off. The
    // cap comes before the cast, as a double beyond the int32 range has no defined conversion.
    const double value = std::ldexp(static_cast<double>(price), level) / 2.0;
    return static_cast<std::int32_t>(
        std::min(value, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

bool SellBin::CanSell(const SlotItem& item) const {
    if (stats == nullptr || grid == nullptr)
        return false;
    // The held item's own entry turned EMPTY when it was taken out, so a filled entry means
    // another item.
    const bool others = std::any_of(
        stats->inventory.begin(), stats->inventory.end(),
        [](const PlayerStats::ItemData& entry) { return entry.type != FoodType::EMPTY; });
    if (others)
        return true;
    // At price 200, a last level-0 item adds 100: with a score of 100 it can go, with 99 it is
    // refused.
    const std::int64_t money = std::int64_t{stats->score} + SaleValue(item.level, grid->price);
    return money >= grid->price;
}

bool SellBin::Sell(SlotItem& item) {
    if (!CanSell(item)) {
        onRefused.Invoke();
        return false;
    }
    lastSale = SaleValue(item.level, grid->price);
    const std::int64_t paid = std::int64_t{stats->score} + lastSale;
    stats->SetScore(static_cast<std::int32_t>(
        std::min<std::int64_t>(paid, std::numeric_limits<std::int32_t>::max())));
    World().Destroy(item.Object());
    // The money is paid and the item given up by now, so a failed save is logged and onSold still
    // follows.
    try {
        stats->Save();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("SellBin: the sale was not saved: ") + error.what());
    }
    onSold.Invoke();
    return true;
}

}  // namespace Game
