/*
 * Binds the base label to `score`, refreshed whenever `onScoreUpdate` is raised.
 */
#include "game/indicators/label_score.h"

#include "game/stats/player_stats.h"

namespace Game {

LabelScore::LabelScore()
    : PlayerStatLabel("LabelScore", &PlayerStats::score, &PlayerStats::onScoreUpdate) {}

}  // namespace Game
