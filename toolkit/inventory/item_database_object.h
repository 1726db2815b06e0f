#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"

namespace Veltro::InventorySystem {

class ItemObject;

/// The item definitions; a definition's position in `ItemObjects` is its id.
class ItemDatabaseObject : public Engine::DataAsset {
public:
    /// Entries may be none (an unset row of the authored list).
    std::vector<ItemObject*> ItemObjects;

    /// The editor's edit step: gives every definition its position as its id.
    void OnEdited();

    /// The row with that id, none for an unset row; throws std::out_of_range for an id outside
    /// the list.
    ItemObject* Entry(std::int32_t id) const;
    /// As Entry, and throws Engine::MissingReferenceError for an unset row.
    ItemObject& At(std::int32_t id) const;

    /// Reads "ItemObjects", a list of item-definition asset names.
    void LoadFields(const nlohmann::json& fields) override;
    /// Finds the named definitions and numbers them, as the authored asset was numbered.
    void Resolve(Engine::AssetRegistry& registry) override;

private:
    std::vector<std::string> itemNames_;
    bool fromFile_ = false;
};

}  // namespace Veltro::InventorySystem
