#include "game/indicators/label_score.h"

#include <string>

#include "engine/ui/ui_text.h"
#include "game/indicators/indicator_support.h"
#include "game/stats/player_stats.h"

namespace Game {

void LabelScore::OnCreate() {
    PlayerStats& shown = IndicatorSupport::Required(stats, "LabelScore", "stats");
    onScoreUpdate_ =
        shown.onScoreUpdate.AddListener(Engine::Ref<LabelScore>(*this), [this] { UpdateScore(); });
}

void LabelScore::OnEnabled() {
    UpdateScore();
}

// The grid loads the stats in its creation step, which may run after this label was enabled.
void LabelScore::OnStart() {
    UpdateScore();
}

void LabelScore::OnDestroyed() {
    onScoreUpdate_.Release();
}

void LabelScore::UpdateScore() {
    label->text = std::to_string(IndicatorSupport::Required(stats, "LabelScore", "stats").score);
}

}  // namespace Game
