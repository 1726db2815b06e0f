#pragma once

#include "game/indicators/player_stat_label.h"

namespace Game {

/// Shows the player's energy, as ammunition, as a plain number.
class LabelAmmo : public PlayerStatLabel {
public:
    LabelAmmo();

    void UpdateValue() { Refresh(); }
};

}  // namespace Game
