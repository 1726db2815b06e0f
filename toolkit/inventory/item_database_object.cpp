/*
 * Maps item ids to definitions by list position. LoadFields stores only names; Resolve later looks
 * them up in the registry and calls OnEdited to write each position into its definition's data.
 * Entry does the bounds-checked lookup, and At builds on it to refuse unset rows.
 */
#include "toolkit/inventory/item_database_object.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/ref.h"
#include "toolkit/inventory/item_object.h"

namespace Veltro::InventorySystem {

// Null rows are skipped but still use up a position. A definition listed at 0 and again at 2 ends
// with id 2.
void ItemDatabaseObject::OnEdited() {
    for (std::size_t i = 0; i < ItemObjects.size(); ++i) {
        if (ItemObjects[i] != nullptr && ItemObjects[i]->data) {
            ItemObjects[i]->data->Id = static_cast<std::int32_t>(i);
        }
    }
}

ItemObject* ItemDatabaseObject::Entry(std::int32_t id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= ItemObjects.size()) {
        throw std::out_of_range("item database \"" + name + "\" has no item " + std::to_string(id) +
                                " in a list of " + std::to_string(ItemObjects.size()));
    }
    return ItemObjects[static_cast<std::size_t>(id)];
}

ItemObject& ItemDatabaseObject::At(std::int32_t id) const {
    ItemObject* item = Entry(id);
    if (item == nullptr) {
        throw Engine::MissingReferenceError("item database \"" + name + "\" has no definition at " +
                                            std::to_string(id));
    }
    return *item;
}

void ItemDatabaseObject::LoadFields(const nlohmann::json& fields) {
    if (!fields.contains("ItemObjects")) {
        return;
    }
    itemNames_ = fields.at("ItemObjects").get<std::vector<std::string>>();
    fromFile_ = true;
}

void ItemDatabaseObject::Resolve(Engine::AssetRegistry& registry) {
    // A list filled in code is kept as it is and is not numbered here.
    if (!fromFile_) {
        return;
    }
    ItemObjects.clear();
    for (const std::string& itemName : itemNames_) {
        ItemObjects.push_back(&registry.Get<ItemObject>(itemName));
    }
    OnEdited();
}

}  // namespace Veltro::InventorySystem
