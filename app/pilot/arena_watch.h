#pragma once

#include "app/pilot/arena_pilot.h"
#include "app/pilot/scene_lookup.h"

namespace App {

/// What a player sees of the arena this frame: the chef, the enemies after it and those still
/// resting, the rewards on the ground and the finish once it shows. The parts must be complete.
ArenaView WatchArena(const GameParts& parts);

}  // namespace App
