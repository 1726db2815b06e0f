#include "game/indicators/label_score.h"

#include <string>

#include "engine/core/required.h"
#include "engine/ui/ui_text.h"
#include "game/stats/player_stats.h"

namespace Game {

void LabelScore::OnCreate() {
    PlayerStats& shown = Engine::Required(stats, "LabelScore", Object(), "stats");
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
    label->text = std::to_string(Engine::Required(stats, "LabelScore", Object(), "stats").score);
}

}  // namespace Game
