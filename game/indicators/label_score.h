#pragma once

#include "game/indicators/player_stat_label.h"

namespace Game {

/// Shows the player's money as a plain number.
class LabelScore : public PlayerStatLabel {
public:
    LabelScore();

    void UpdateScore() { Refresh(); }
};

}  // namespace Game
