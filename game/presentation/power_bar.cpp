/*
 * Compares power and target with the last shown pair on every update and redraws when either
 * differs. Power sums the inventory and the item in hand; Target looks for the toughest preset of
 * the current level. Show turns both into a fill and a label and stores them for the next
 * comparison.
 */
#include "game/presentation/power_bar.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/grid/slot_grabber.h"
#include "game/grid/slot_item.h"
#include "game/levels/enemy_preset.h"
#include "game/levels/level_settings.h"
#include "game/stats/player_stats.h"
#include "game/stats/worth.h"

namespace Game {

std::int64_t PowerBar::Power() const {
    std::int64_t power = stats ? Worth(stats->inventory) : 0;
    if (const SlotGrabber* hand = grabber.TryGet()) {
        if (const SlotItem* held = hand->selected.TryGet()) {
            // Wrapped as a list of one so that Worth can rate it as it rates the inventory.
            const std::array<PlayerStats::ItemData, 1> item{{{held->type, held->level}}};
            power += Worth(item);
        }
    }
    return power;
}

std::int64_t PowerBar::Target() const {
    if (!levels || levels->level < 0 ||
        static_cast<std::size_t>(levels->level) >= levels->levelList.size())
        return kFallbackTarget;
    std::int64_t most = 0;
    for (const EnemyPreset* preset : levels->GetLevel().presetList)
        most = preset ? std::max<std::int64_t>(most, preset->hp) : most;
    return most > 0 ? most : kFallbackTarget;
}

void PowerBar::OnUpdate() {
    const std::int64_t power = Power();
    const std::int64_t target = Target();
    // Target returns more than 0 and shownTarget_ starts at -1, so the first update calls Show
    // even at power 0.
    if (power != shownPower_ || target != shownTarget_)
        Show(power, target);
}

void PowerBar::Show(std::int64_t power, std::int64_t target) {
    // Power 16 against target 64 fills 0.25; power above the target stops at 1.
    const float fill = std::min(
        1.0f, static_cast<float>(power) / static_cast<float>(std::max<std::int64_t>(1, target)));
    // The bar starts full before its first frame; the first value is no change to animate.
    if (shownPower_ < 0)
        bar->SetProgress(fill);
    else
        bar->Progress(fill);
    label->text = "ENERGY " + std::to_string(power);
    shownPower_ = power;
    shownTarget_ = target;
}

}  // namespace Game
