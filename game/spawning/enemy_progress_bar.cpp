#include "game/spawning/enemy_progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/process_state.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_image.h"

namespace Game {

void EnemyProgressBar::OnCreate() {
    Instance = Engine::Ref<EnemyProgressBar>(*this);
    Engine::ProcessState::Register("Game.EnemyProgressBar.Instance", [] { Instance.Reset(); });
    Object().SetActive(false);
}

void EnemyProgressBar::UpdateProgress(float value) {
    // A level without presets gives 0 / 0; an empty bar says "nothing to kill".
    image->fillAmount = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace Game
