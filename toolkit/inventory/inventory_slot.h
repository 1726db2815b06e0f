#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "toolkit/inventory/item.h"
#include "toolkit/inventory/item_type.h"

namespace Veltro::InventorySystem {

class ItemDatabaseObject;
class ItemObject;

/// One place of an inventory: an item, how many of it, and the kinds of item the place accepts.
/// Only `AllowedItems`, `item` and `amount` are saved.
class InventorySlot {
public:
    /// Empty accepts every kind.
    std::vector<ItemType> AllowedItems;
    ItemDatabaseObject* database = nullptr;
    Engine::Ref<Engine::SceneObject> slotDisplay;
    /// Called after and before every change made through UpdateSlot.
    Engine::Callback<InventorySlot&> onAfterUpdated;
    Engine::Callback<InventorySlot&> onBeforeUpdated;
    /// An item with an Id below 0, or none at all, means the slot is empty.
    ItemPtr item;
    std::int32_t amount = 0;

    InventorySlot();
    InventorySlot(ItemPtr itemValue, std::int32_t amountValue);

    /// Tells onBeforeUpdated, stores the item (none becomes a fresh empty item) and the amount,
    /// then tells onAfterUpdated.
    void UpdateSlot(ItemPtr itemValue, std::int32_t amountValue);
    void RemoveItem();
    /// The amount grows before the update, so onBeforeUpdated already sees the new amount.
    void AddAmount(std::int32_t value);

    /// The item's id, -1 when the slot holds none.
    std::int32_t ItemId() const { return item ? item->Id : -1; }
    bool IsEmpty() const { return ItemId() < 0; }

    /// The definition of the slot's item, or none for an empty slot or an unset row. Throws
    /// Engine::MissingReferenceError without a database, std::out_of_range for an unknown id.
    ItemObject* GetItemObject() const;
    /// True when the slot takes every kind, for no definition or an empty one, and otherwise
    /// exactly when the definition's kind is allowed.
    bool CanPlaceInSlot(const ItemObject* itemObject) const;
};

}  // namespace Veltro::InventorySystem
