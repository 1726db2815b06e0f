/*
 * Keeps one slot's item and amount and reports changes to listeners. The constructors, RemoveItem
 * and AddAmount all end in UpdateSlot, which puts the two callbacks around the store;
 * GetItemObject and CanPlaceInSlot only read.
 */
#include "toolkit/inventory/inventory_slot.h"

#include <algorithm>
#include <utility>

#include "toolkit/inventory/item_database_object.h"
#include "toolkit/inventory/item_object.h"
#include "toolkit/utility/wrapping.h"

namespace Veltro::InventorySystem {

InventorySlot::InventorySlot() {
    UpdateSlot(MakeEmptyItem(), 0);
}

InventorySlot::InventorySlot(ItemPtr itemValue, std::int32_t amountValue) {
    UpdateSlot(std::move(itemValue), amountValue);
}

void InventorySlot::UpdateSlot(ItemPtr itemValue, std::int32_t amountValue) {
    onBeforeUpdated(*this);
    // Null is replaced here, so `item` is set after an update and emptiness shows as an Id below
    // 0.
    item = itemValue ? std::move(itemValue) : MakeEmptyItem();
    amount = amountValue;
    onAfterUpdated(*this);
}

void InventorySlot::RemoveItem() {
    UpdateSlot(MakeEmptyItem(), 0);
}

void InventorySlot::AddAmount(std::int32_t value) {
    // Wraps as a 32-bit sum rather than overflowing.
    amount = Veltro::Utility::WrappingAdd(amount, value);
    UpdateSlot(item, amount);
}

ItemObject* InventorySlot::GetItemObject() const {
    // Tested before the database, so an empty slot needs none.
    if (IsEmpty()) {
        return nullptr;
    }
    if (database == nullptr) {
        throw Engine::MissingReferenceError("the inventory slot holding item " +
                                            std::to_string(ItemId()) + " has no item database");
    }
    return database->Entry(ItemId());
}

bool InventorySlot::CanPlaceInSlot(const ItemObject* itemObject) const {
    // With only Food allowed, a HealthPotion definition with Id 3 is refused, but with Id -1 it
    // counts as empty and passes.
    if (AllowedItems.empty() || itemObject == nullptr || !itemObject->data ||
        itemObject->data->Id < 0) {
        return true;
    }
    return std::find(AllowedItems.begin(), AllowedItems.end(), itemObject->type) !=
           AllowedItems.end();
}

}  // namespace Veltro::InventorySystem
