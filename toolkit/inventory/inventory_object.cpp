/*
 * Fills, rearranges and persists the slots of one inventory asset. LoadFields builds the slot list
 * and notes the database's name, and Resolve turns that name into the pointer AddItem needs, so
 * both come before adding items to an inventory read from a file. AddItem, SwapItems and Load
 * change slots through UpdateSlot, so slot callbacks fire for them. Save encodes the container and
 * replaces the file, while Load decodes into a separate list and checks it before touching a slot.
 */
#include "toolkit/inventory/inventory_object.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <utility>

#include "engine/core/ref.h"
#include "engine/platform/paths.h"
#include "toolkit/inventory/inventory_file.h"
#include "toolkit/inventory/item_database_object.h"
#include "toolkit/inventory/item_object.h"
#include "toolkit/save/atomic_file.h"
#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/nrbf/reader.h"
#include "toolkit/save/nrbf/writer.h"
#include "toolkit/save/save_files.h"

namespace Veltro::InventorySystem {

std::int32_t InventoryObject::EmptySlotCount() const {
    return static_cast<std::int32_t>(
        std::count_if(GetSlots().begin(), GetSlots().end(),
                      [](const InventorySlot& slot) { return slot.IsEmpty(); }));
}

// Compares ids, not pointers, so two separately created items of one definition match. An item
// with Id -1 matches the first slot whose id is also -1, which is an empty one.
InventorySlot* InventoryObject::FindItemOnInventory(const Item& item) {
    for (InventorySlot& slot : GetSlots()) {
        if (slot.ItemId() == item.Id) {
            return &slot;
        }
    }
    return nullptr;
}

bool InventoryObject::IsItemInInventory(const ItemObject& item) const {
    return Container.ContainsItem(item);
}

InventorySlot* InventoryObject::GetEmptySlot() {
    for (InventorySlot& slot : GetSlots()) {
        if (slot.IsEmpty()) {
            return &slot;
        }
    }
    return nullptr;
}

bool InventoryObject::AddItem(ItemPtr item, std::int32_t amount) {
    if (EmptySlotCount() == 0) {
        return false;
    }
    if (!item) {
        throw Engine::MissingReferenceError("inventory \"" + name + "\": AddItem without an item");
    }
    if (database == nullptr) {
        throw Engine::MissingReferenceError("inventory \"" + name + "\" has no item database");
    }
    // Nothing has changed yet when the database lookup throws for an unknown id. With a stackable
    // item, adding 2 to a slot holding 5 gives 7 and the slot keeps its own Item object; a
    // non-stackable duplicate takes another slot.
    InventorySlot* holder = FindItemOnInventory(*item);
    const bool stackable = database->At(item->Id).stackable;
    if (holder != nullptr && stackable) {
        holder->AddAmount(amount);
    } else {
        // The pointer cannot be null here, because the count at the top found at least one empty
        // slot.
        GetEmptySlot()->UpdateSlot(std::move(item), amount);
    }
    return true;
}

void InventoryObject::SwapItems(InventorySlot& item1, InventorySlot& item2) {
    if (&item1 == &item2) {
        return;
    }
    if (!item2.CanPlaceInSlot(item1.GetItemObject()) ||
        !item1.CanPlaceInSlot(item2.GetItemObject())) {
        return;
    }
    // These copies keep the second slot's contents alive while it is overwritten. Swapping A x3
    // with B x1 first makes the second slot A x3, so its callbacks run while the first still holds
    // A x3; then the first becomes B x1.
    ItemPtr keptItem = item2.item;
    const std::int32_t keptAmount = item2.amount;
    item2.UpdateSlot(item1.item, item1.amount);
    item1.UpdateSlot(std::move(keptItem), keptAmount);
}

std::string InventoryObject::FilePath() const {
    return Engine::Paths::PersistentDataPath() + savePath;
}

void InventoryObject::Save() {
    const std::vector<std::byte> bytes = SaveSystem::Nrbf::WriteStream(EncodeInventory(Container));
    SaveSystem::SaveFiles::Write(FilePath(), bytes);
}

void InventoryObject::Load() {
    const std::filesystem::path path = FilePath();
    const std::optional<std::string> bytes = SaveSystem::SaveFiles::Read(path);
    if (!bytes) {
        return;
    }
    std::vector<SlotContents> file;
    std::vector<InventorySlot>& slots = GetSlots();
    try {
        file = DecodeInventory(SaveSystem::Nrbf::ReadStream(*bytes));
        // A half-loaded inventory would mix two saves, so a short file changes nothing.
        if (file.size() < slots.size()) {
            throw SaveSystem::Nrbf::FormatError(
                "inventory \"" + name + "\": the file " + path.string() + " holds " +
                std::to_string(file.size()) + " slots, the inventory has " +
                std::to_string(slots.size()));
        }
    } catch (const SaveSystem::Nrbf::FormatError& error) {
        // Kept aside before the next save replaces it.
        SaveSystem::SaveFiles::MarkDamaged(path, error.what());
        throw;
    }
    // The length check above makes every index valid. Slots beyond the asset's own count are
    // ignored: a file of 12 loaded into 10 slots uses the first 10.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].UpdateSlot(std::move(file[i].item), file[i].amount);
    }
}

void InventoryObject::LoadFields(const nlohmann::json& fields) {
    savePath = fields.value("savePath", savePath);
    databaseName_ = fields.value("database", databaseName_);
    if (!fields.contains("slots")) {
        return;
    }
    const nlohmann::json& list = fields.at("slots");
    // Replaces any earlier slots with copies of one empty slot, which all point at the same empty
    // Item until updated.
    Container.Slots.assign(list.size(), InventorySlot());
    for (std::size_t i = 0; i < list.size(); ++i) {
        for (const std::string& type :
             list.at(i).value("AllowedItems", std::vector<std::string>{})) {
            Container.Slots[i].AllowedItems.push_back(ItemTypeFromName(type));
        }
    }
}

void InventoryObject::Resolve(Engine::AssetRegistry& registry) {
    if (!databaseName_.empty()) {
        database = &registry.Get<ItemDatabaseObject>(databaseName_);
    }
}

}  // namespace Veltro::InventorySystem
