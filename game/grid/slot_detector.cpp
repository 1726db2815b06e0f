#include "game/grid/slot_detector.h"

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
    item.Reset();
    Stats().SetSlot(slotIndex, nullptr);
    return taken;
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
    if (stats == nullptr)
        throw Engine::MissingReferenceError("SlotDetector on \"" + Object().Name() +
                                            "\": no PlayerStats is set");
    return *stats;
}

void SlotDetector::SendHome(SlotItem& newItem) {
    // The item's own slot takes it back when it is free (or holds its equal). When that slot has
    // been filled meanwhile, or the item never had one, it goes to the grid's first free slot,
    // and with none free it stays where it is, in no slot: handing it back and forth could
    // otherwise never end.
    SlotDetector* home = newItem.slot.TryGet();
    if (home != nullptr && home->item.TryGet() == &newItem)
        return;
    if (home != nullptr && home != this &&
        (home->IsEmpty() || Mergeable(home->item.Get(), newItem))) {
        home->SetSlotItem(&newItem);
        return;
    }
    if (GridSpacer* owner = grid.TryGet()) {
        for (const auto& candidate : owner->detectorList) {
            if (candidate && candidate->IsEmpty()) {
                candidate->SetSlotItem(&newItem);
                return;
            }
        }
    }
    newItem.slot.Reset();
}

}  // namespace Game
