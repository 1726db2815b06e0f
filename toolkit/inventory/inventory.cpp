/*
 * Creates, empties and searches the slots; both searches come down to one linear scan by item id.
 */
#include "toolkit/inventory/inventory.h"

#include <algorithm>

#include "toolkit/inventory/item_object.h"

namespace Veltro::InventorySystem {

Inventory::Inventory() : Slots(kSlotCount) {}

void Inventory::Clear() {
    for (InventorySlot& slot : Slots) {
        slot.item = MakeEmptyItem();
        slot.amount = 0;
    }
}

bool Inventory::ContainsItem(const ItemObject& itemObject) const {
    // An item object without data counts as not contained; the test comes first because Id is read
    // through data.
    return itemObject.data && ContainsItem(itemObject.data->Id);
}

bool Inventory::ContainsItem(std::int32_t id) const {
    return std::any_of(Slots.begin(), Slots.end(),
                       [id](const InventorySlot& slot) { return slot.ItemId() == id; });
}

}  // namespace Veltro::InventorySystem
