#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "toolkit/inventory/inventory.h"
#include "toolkit/inventory/inventory_slot.h"
#include "toolkit/inventory/item.h"

namespace Veltro::InventorySystem {

class ItemDatabaseObject;
class ItemObject;

/// An inventory kept as a data asset, with a save file of its own at the persistent data folder's
/// path followed directly by `savePath`.
class InventoryObject : public Engine::DataAsset {
public:
    std::string savePath;
    ItemDatabaseObject* database = nullptr;

    std::vector<InventorySlot>& GetSlots() { return Container.Slots; }
    const std::vector<InventorySlot>& GetSlots() const { return Container.Slots; }
    std::int32_t EmptySlotCount() const;
    /// The first slot holding an item of the same id, or none.
    InventorySlot* FindItemOnInventory(const Item& item);
    bool IsItemInInventory(const ItemObject& item) const;
    /// The first empty slot, or none.
    InventorySlot* GetEmptySlot();

    /// Stacks a stackable item onto the slot that holds it, else puts it into the first empty
    /// slot. Returns false, changing nothing, when no slot is empty, even for an item that would
    /// stack. Throws Engine::MissingReferenceError without a database or item, and
    /// std::out_of_range for an item whose id is not in the database.
    bool AddItem(ItemPtr item, std::int32_t amount);
    /// Exchanges two slots' items and amounts when each accepts the other's item; a slot swapped
    /// with itself is left alone.
    void SwapItems(InventorySlot& item1, InventorySlot& item2);

    /// Replaces the save file atomically. Throws SaveFileError on failure.
    void Save();
    /// Takes every slot's item and amount from the save file, keeping the asset's restrictions;
    /// does nothing when there is no file. The file is checked in full first: a damaged file,
    /// one that is no inventory, or one with fewer slots than the asset throws (Nrbf::FormatError,
    /// SaveFileError) and leaves every slot as it was.
    void Load();
    /// Empties every slot without callbacks; the file is not touched.
    void Clear() { Container.Clear(); }

    std::string FilePath() const;

    /// Reads "savePath", "database" (an item-database asset name) and "slots", a list of objects
    /// whose "AllowedItems" name the kinds each slot accepts.
    void LoadFields(const nlohmann::json& fields) override;
    void Resolve(Engine::AssetRegistry& registry) override;

private:
    Inventory Container;
    std::string databaseName_;
};

}  // namespace Veltro::InventorySystem
