#include "game/grid/slot_detector.h"

#include "engine/core/required.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/grid/grid_spacer.h"
#include "game/grid/slot_item.h"
#include "game/stats/player_stats.h"
#include "toolkit/utility/vibrator.h"

namespace Game {

namespace {

bool Mergeable(const SlotItem& held, const SlotItem& arriving) {
    return arriving.type == held.type && arriving.level == held.level && held.CanUpgrade();
}

}  // namespace

void SlotDetector::OnCreate() {
    myTransform = &GetTransform();
}

SlotItem* SlotDetector::GetSlotItem() {
    SlotItem* taken = item.TryGet();
    if (taken != nullptr)
        lifted_ = Engine::Ref<SlotItem>(*taken);
    item.Reset();
    Stats().SetSlot(slotIndex, nullptr);
    return taken;
}

bool SlotDetector::IsFree() const {
    const SlotItem* out = lifted_.TryGet();
    return IsEmpty() && (out == nullptr || out->slot.TryGet() != this);
}

void SlotDetector::SetSlotItem(SlotItem* newItem) {
    if (newItem == nullptr) {
        item.Reset();
        Stats().SetSlot(slotIndex, nullptr);
        return;
    }
    if (SlotItem* held = item.TryGet()) {
        if (held == newItem)
            return;  // already here: merging an item with itself would eat it
        if (Mergeable(*held, *newItem)) {
            Merge(*held, *newItem);
        } else {
            SendHome(*newItem);
        }
        return;
    }
    Place(*newItem);
}

void SlotDetector::Merge(SlotItem& held, SlotItem& arriving) {
    // An item given straight from one slot to another was never taken out of its own: that slot
    // lets go of it first, or its inventory entry would keep an item that is about to go.
    SlotDetector* previous = arriving.slot.TryGet();
    if (previous != nullptr && previous != this && previous->item.TryGet() == &arriving)
        previous->SetSlotItem(nullptr);
    held.Upgrade();
    Veltro::Utility::Vibrator::Vibrate(75);
    Stats().SetSlot(slotIndex, &held);
    Stats().onMerge.Invoke();
    onMerge.Invoke();
    arriving.slot.Reset();  // it is gone: the slot it came from is free again
    Scene().Destroy(arriving.Object());
}

void SlotDetector::Place(SlotItem& newItem) {
    newItem.GetTransform().SetParent(myTransform->Parent());
    newItem.SetLocalPos();
    // The old slot lets go of the item; one that has taken another item since keeps it.
    SlotDetector* previous = newItem.slot.TryGet();
    if (previous != nullptr && (previous->IsEmpty() || previous->item.TryGet() == &newItem)) {
        previous->SetSlotItem(nullptr);
    }
    newItem.slot = Engine::Ref<SlotDetector>(*this);
    item = Engine::Ref<SlotItem>(newItem);
    newItem.GetTransform().LocalScale(glm::vec3(1.0f));
    Stats().SetSlot(slotIndex, &newItem);
    onItem.Invoke();
    Veltro::Utility::Vibrator::Vibrate(75);
}

PlayerStats& SlotDetector::Stats() const {
    return Engine::Required(stats, "SlotDetector", Object(), "PlayerStats");
}

void SlotDetector::SendHome(SlotItem& newItem) {
    // The item's own slot takes it back when it is free (or holds its equal). When that slot has
    // been filled meanwhile (an item moved onto it), or the item never had one, it goes to the
    // grid's first free slot. A slot is kept for every item out of the grid, so one is free.
    SlotDetector* home = newItem.slot.TryGet();
    if (home != nullptr && home->item.TryGet() == &newItem)
        return;
    if (home != nullptr && home != this &&
        (home->IsEmpty() || Mergeable(home->item.Get(), newItem))) {
        home->SetSlotItem(&newItem);
        return;
    }
    if (SlotDetector* free = FirstFree()) {
        free->SetSlotItem(&newItem);
        return;
    }
    // Only an item made outside the grid's count can find none: it stays where it was given.
    newItem.slot.Reset();
}

SlotDetector* SlotDetector::FirstFree() const {
    const GridSpacer* owner = grid.TryGet();
    if (owner == nullptr)
        return nullptr;
    for (const auto& candidate : owner->detectorList) {
        if (candidate && candidate->IsFree())
            return &candidate.Get();
    }
    return nullptr;
}

}  // namespace Game
