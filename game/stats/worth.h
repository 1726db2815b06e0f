#pragma once

#include <cstdint>
#include <span>

#include "game/stats/player_stats.h"

namespace Game {

/// The energy that `items` carry into the arena: 2^level for every entry that holds an item, the
/// shift taken modulo 32 and the sum wrapping as 32-bit integers do; EMPTY entries count nothing,
/// whatever level they kept.
std::int32_t Worth(std::span<const PlayerStats::ItemData> items);

}  // namespace Game
