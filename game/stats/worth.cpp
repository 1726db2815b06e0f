/*
 * Adds up what a set of items is worth in unsigned arithmetic, where overflow wraps instead of
 * being undefined.
 */
#include "game/stats/worth.h"

namespace Game {

std::int32_t Worth(std::span<const PlayerStats::ItemData> items) {
    std::uint32_t sum = 0;
    for (const PlayerStats::ItemData& entry : items) {
        // Level 33 shifts by 1 and adds 2.
        if (entry.type != FoodType::EMPTY)
            sum += 1u << (static_cast<std::uint32_t>(entry.level) & 31u);
    }
    return static_cast<std::int32_t>(sum);
}

}  // namespace Game
