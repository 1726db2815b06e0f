/*
 * Binds the base label to `value` and to its event `onValueUpdate`.
 */
#include "game/indicators/label_ammo.h"

#include "game/stats/player_stats.h"

namespace Game {

LabelAmmo::LabelAmmo()
    : PlayerStatLabel("LabelAmmo", &PlayerStats::value, &PlayerStats::onValueUpdate) {}

}  // namespace Game
