#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "toolkit/inventory/inventory.h"
#include "toolkit/inventory/item.h"
#include "toolkit/save/nrbf/value.h"

namespace Veltro::InventorySystem {

/// The type names an inventory file carries; shipped files depend on them.
inline constexpr std::string_view kInventoryTypeName = "Veltro.InventorySystem.Inventory";
inline constexpr std::string_view kSlotTypeName = "Veltro.InventorySystem.InventorySlot";
inline constexpr std::string_view kItemTypeName = "Veltro.InventorySystem.Item";
inline constexpr std::string_view kItemTypeEnumName = "Veltro.InventorySystem.ItemType";

/// What a file holds for one slot. The file's slot restrictions are not kept: an inventory keeps
/// those of its own asset.
struct SlotContents {
    ItemPtr item;
    std::int32_t amount = 0;
};

/// The inventory as the stream's object graph: reference objects throughout, one Item object per
/// distinct item, so a shared item is stored once.
SaveSystem::Nrbf::Value EncodeInventory(const Inventory& inventory);

/// The slots of an inventory file, in order, checked in full before anything uses them. Slots
/// that reference one Item object get one shared Item. A null slot reads as an empty slot and a
/// null item as an empty item. Throws Nrbf::FormatError when the root is no Inventory of our
/// library, or a member is missing or of the wrong kind.
std::vector<SlotContents> DecodeInventory(const SaveSystem::Nrbf::Value& root);

}  // namespace Veltro::InventorySystem
