/*
 * Turns each signed change raised by the stats into a text and an animation state, from creation
 * until the subscription is released on destruction.
 */
#include "game/indicators/label_energy_change.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/required.h"
#include "engine/ui/ui_text.h"
#include "game/stats/player_stats.h"

namespace Game {

void LabelEnergyChange::OnCreate() {
    PlayerStats& shown = Engine::Required(stats, "LabelEnergyChange", Object(), "stats");
    valueChanged_ = shown.valueChanged.AddListener(
        Engine::Ref<LabelEnergyChange>(*this), [this](std::int32_t value) { ValueChanged(value); });
}

void LabelEnergyChange::OnDestroyed() {
    valueChanged_.Release();
}

void LabelEnergyChange::ValueChanged(std::int32_t value) {
    std::string text = std::to_string(value);
    const char* state = "lose_ammo";
    // Zero counts as a gain: it reads "+0" and plays "get_ammo". A negative number already carries
    // its minus sign from std::to_string, so only this branch adds a sign.
    if (value >= 0) {
        text = "+" + text;
        state = "get_ammo";
    }
    label->text = text;
    anim->CrossFade(state, 0.0f, 0.0f);
}

}  // namespace Game
