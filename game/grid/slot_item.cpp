/*
 * Shows the visual of an item's current level and restores a pose recorded at creation.
 * InitVisibility settles every visual at start and after an edit; from then on SetLevel swaps only
 * the old and new ones.
 */
#include "game/grid/slot_item.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace Game {

void SlotItem::OnCreate() {
    myTransform = &GetTransform();
    localPos = myTransform->LocalPosition();
    localRot = myTransform->LocalRotation();
}

void SlotItem::SetLocalPos() {
    GetTransform().LocalPosition(localPos);
    GetTransform().LocalRotation(localRot);
}

bool SlotItem::CanUpgrade() const {
    // The signed cast makes an empty list give -1 rather than wrap. With three visuals, level 1
    // can rise and level 2 cannot.
    return level < static_cast<std::int32_t>(levelList.size()) - 1;
}

void SlotItem::Upgrade() {
    if (levelList.empty())
        return;
    SetLevel(level + 1);
}

void SlotItem::SetLevel(std::int32_t newLevel) {
    // Off comes before on: at the highest level both lines address the same entry, which must end
    // up active.
    levelList.at(static_cast<std::size_t>(level))->SetActive(false);
    level = std::min(newLevel, static_cast<std::int32_t>(levelList.size()) - 1);
    levelList.at(static_cast<std::size_t>(level))->SetActive(true);
}

void SlotItem::InitVisibility() {
    // The count, not the last index: a level past the end shows nothing.
    level = std::min(level, static_cast<std::int32_t>(levelList.size()));
    for (std::size_t k = 0; k < levelList.size(); ++k) {
        levelList[k]->SetActive(static_cast<std::int32_t>(k) == level);
    }
}

}  // namespace Game
