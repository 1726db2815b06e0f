#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/grid/food_type.h"

namespace App {

/// One slot of the grid as the player sees it.
struct SlotView {
    Game::FoodType type = Game::FoodType::EMPTY;
    std::int32_t level = 0;
    /// Below the top level, so that an equal item merges into it.
    bool canUpgrade = false;
};

/// The merge phase as the player sees it: the slots in order, the money and the price.
struct GridView {
    std::vector<SlotView> slots;
    std::int32_t money = 0;
    std::int32_t price = 200;
};

/// What to do next in the merge phase.
struct GridMove {
    enum class Kind { MERGE, BUY_FOOD, BUY_DRINK, FIGHT };
    Kind kind = Kind::FIGHT;
    /// For MERGE: the slot whose item is dragged and the slot it is dropped on.
    std::size_t from = 0;
    std::size_t to = 0;
};

/// The merge phase's next move: merge an equal pair (the lowest level first), else buy while the
/// money and a free slot last, picking the kind that completes a pair, else fight. The money
/// goes into the grid because its worth is the energy that every bullet deals.
GridMove PlanGridMove(const GridView& view);

}  // namespace App
