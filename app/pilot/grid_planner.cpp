/*
 * Picks the next merge-phase move from a snapshot of the grid, keeping no state between calls.
 * Merging is tried before buying, so money is spent only once no mergeable pair is left, and
 * fighting is what remains when neither is possible.
 */
#include "app/pilot/grid_planner.h"

#include <algorithm>
#include <optional>

namespace App {
namespace {

using Game::FoodType;

bool Equal(const SlotView& a, const SlotView& b) {
    return a.type == b.type && a.level == b.level;
}

// The equal pair of the lowest level; the later slot's item goes onto the earlier one.
std::optional<GridMove> Merge(const std::vector<SlotView>& slots) {
    std::optional<GridMove> best;
    std::int32_t lowest = 0;
    for (std::size_t a = 0; a < slots.size(); ++a) {
        // Two empty slots of one level would count as equal, so empties are skipped here; an equal
        // `b` shares the type and needs no test of its own.
        if (slots[a].type == FoodType::EMPTY || !slots[a].canUpgrade)
            continue;
        for (std::size_t b = a + 1; b < slots.size(); ++b) {
            // The strict comparison keeps the first pair found at a level. For one type at levels
            // 2, 1, 2, 1, slots 0 and 2 are taken first, then slots 1 and 3 replace them.
            if (Equal(slots[a], slots[b]) && (!best || slots[a].level < lowest)) {
                best = GridMove{GridMove::Kind::MERGE, b, a};
                lowest = slots[a].level;
            }
        }
    }
    return best;
}

int LoneCount(const std::vector<SlotView>& slots, FoodType type) {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [type](const SlotView& s) {
        return s.type == type && s.level == 0;
    }));
}

std::int64_t Worth(const std::vector<SlotView>& slots, FoodType type) {
    std::int64_t worth = 0;
    for (const SlotView& s : slots) {
        // Each level doubles the worth, so a level 3 item counts as 8 new ones. The clamp keeps
        // the shift within 64 bits.
        if (s.type == type)
            worth += std::int64_t{1} << std::clamp(s.level, 0, 40);
    }
    return worth;
}

// A lone new item waits for its twin; with none waiting, the kind the grid holds less of.
GridMove::Kind KindToBuy(const std::vector<SlotView>& slots) {
    if (LoneCount(slots, FoodType::SOLID) % 2 == 1)
        return GridMove::Kind::BUY_FOOD;
    if (LoneCount(slots, FoodType::DRINK) % 2 == 1)
        return GridMove::Kind::BUY_DRINK;
    return Worth(slots, FoodType::DRINK) < Worth(slots, FoodType::SOLID) ? GridMove::Kind::BUY_DRINK
                                                                         : GridMove::Kind::BUY_FOOD;
}

bool HasRoom(const std::vector<SlotView>& slots) {
    return std::any_of(slots.begin(), slots.end(),
                       [](const SlotView& s) { return s.type == FoodType::EMPTY; });
}

}  // namespace

GridMove PlanGridMove(const GridView& view) {
    if (const std::optional<GridMove> merge = Merge(view.slots))
        return *merge;
    if (view.money >= view.price && view.price >= 0 && HasRoom(view.slots))
        return {KindToBuy(view.slots)};
    return {};
}

}  // namespace App
