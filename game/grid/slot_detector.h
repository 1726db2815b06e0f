#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {
class Transform;
}

namespace Game {

class GridSpacer;
class PlayerStats;
class SlotItem;

/// One slot of the merge grid. Every change is mirrored at once into inventory entry
/// `slotIndex` of the player's stats, so the grid can be rebuilt from a save.
class SlotDetector : public Engine::Component {
public:
    Engine::Ref<SlotItem> item;
    PlayerStats* stats = nullptr;
    Engine::Event onItem;
    Engine::Event onMerge;
    Engine::Transform* myTransform = nullptr;
    std::int32_t slotIndex = 0;
    /// The grid that numbered this slot; where an item goes when its own slot is taken.
    Engine::Ref<GridSpacer> grid;

    void OnCreate() override;

    /// Takes the item out: the slot turns empty and its inventory entry EMPTY. The item keeps
    /// its scene object and still names this slot as its own, which stays kept for it (see
    /// IsFree) until it lands somewhere.
    SlotItem* GetSlotItem();
    /// Places `newItem`, merges it with an equal item, or sends it home; none clears the slot.
    void SetSlotItem(SlotItem* newItem);
    bool IsEmpty() const { return !item; }
    /// Empty, and not kept for an item taken out of it that has not landed anywhere since: a
    /// new item must not take the place of one in the player's hand, or the grid could hold
    /// more items than slots, and one would end up in none.
    bool IsFree() const;

private:
    void Merge(SlotItem& held, SlotItem& arriving);
    void Place(SlotItem& newItem);
    void SendHome(SlotItem& newItem);
    SlotDetector* FirstFree() const;
    /// `stats`; throws MissingReferenceError when it is not set.
    PlayerStats& Stats() const;

    // The item last taken out; it still names this slot as its own until it lands elsewhere.
    Engine::Ref<SlotItem> lifted_;
};

}  // namespace Game
