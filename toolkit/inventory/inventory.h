#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/inventory/inventory_slot.h"

namespace Veltro::InventorySystem {

class ItemObject;

/// The slots of an inventory; the root of its save file.
class Inventory {
public:
    static constexpr std::size_t kSlotCount = 24;

    /// kSlotCount empty slots at construction.
    std::vector<InventorySlot> Slots;

    Inventory();

    /// Empties every slot directly: no slot callback is called.
    void Clear();
    bool ContainsItem(const ItemObject& itemObject) const;
    bool ContainsItem(std::int32_t id) const;
};

}  // namespace Veltro::InventorySystem
