/*
 * Keeps a text equal to one number of the stats, picked by two member pointers that the derived
 * class hands over: the number and the event raised for it. Refresh reads the number anew on each
 * call, so extra calls do no harm.
 */
#include "game/indicators/player_stat_label.h"

#include <string>

#include "engine/core/required.h"
#include "engine/ui/ui_text.h"
#include "game/stats/player_stats.h"

namespace Game {

PlayerStatLabel::PlayerStatLabel(const char* type, std::int32_t PlayerStats::*shown,
                                 Engine::Event PlayerStats::*changed)
    : type_(type), shown_(shown), changed_(changed) {}

void PlayerStatLabel::OnCreate() {
    PlayerStats& source = Engine::Required(stats, type_, Object(), "stats");
    onChanged_ =
        (source.*changed_).AddListener(Engine::Ref<PlayerStatLabel>(*this), [this] { Refresh(); });
}

void PlayerStatLabel::OnEnabled() {
    Refresh();
}

void PlayerStatLabel::OnStart() {
    Refresh();
}

void PlayerStatLabel::OnDestroyed() {
    onChanged_.Release();
}

void PlayerStatLabel::Refresh() {
    // Without stats this throws, with the derived class's name from `type_`.
    label->text = std::to_string(Engine::Required(stats, type_, Object(), "stats").*shown_);
}

}  // namespace Game
