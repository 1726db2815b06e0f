#include "game/stats/worth.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace Game {
namespace {

using Item = PlayerStats::ItemData;

TEST(WorthTest, EveryItemCountsTwoToThePowerOfItsLevelAndEmptyEntriesNothing) {
    const struct {
        std::vector<Item> items;
        std::int32_t worth;
    } cases[] = {
        {{}, 0},
        {{{FoodType::SOLID, 3}, {FoodType::EMPTY, 7}, {FoodType::DRINK, 0}}, 9},
        {{{FoodType::SOLID, 0}, {FoodType::SOLID, 0}}, 2},
        // The shift is taken modulo 32 and the sum wraps as 32-bit integers do.
        {{{FoodType::SOLID, 32}}, 1},
        {{{FoodType::SOLID, 31}}, std::numeric_limits<std::int32_t>::min()},
        {{{FoodType::SOLID, 31}, {FoodType::SOLID, 31}}, 0},
        // A kind outside the enumeration, as a file may hold, still counts.
        {{{static_cast<FoodType>(5), 2}}, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Worth(c.items), c.worth) << c.items.size();
}

}  // namespace
}  // namespace Game
