#include "game/indicators/label_ammo.h"

#include <string>

#include "engine/core/required.h"
#include "engine/ui/ui_text.h"
#include "game/stats/player_stats.h"

namespace Game {

void LabelAmmo::OnCreate() {
    PlayerStats& shown = Engine::Required(stats, "LabelAmmo", Object(), "stats");
    onValueUpdate_ =
        shown.onValueUpdate.AddListener(Engine::Ref<LabelAmmo>(*this), [this] { UpdateValue(); });
}

void LabelAmmo::OnEnabled() {
    UpdateValue();
}

void LabelAmmo::OnDestroyed() {
    onValueUpdate_.Release();
}

void LabelAmmo::UpdateValue() {
    label->text = std::to_string(Engine::Required(stats, "LabelAmmo", Object(), "stats").value);
}

}  // namespace Game
