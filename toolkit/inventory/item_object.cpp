/*
 * Reads an item definition from asset fields and creates items from it. LoadFields records only
 * the prefab's name, which ResolvePrefab later turns into a pointer.
 */
#include "toolkit/inventory/item_object.h"

#include <nlohmann/json.hpp>

#include "engine/core/ref.h"

namespace Veltro::InventorySystem {

ItemPtr ItemObject::CreateItem() const {
    if (!data) {
        throw Engine::MissingReferenceError("item definition \"" + name + "\" has no data");
    }
    // The id is copied now, so an item made before the database numbers this definition keeps the
    // earlier id, -1 by default.
    auto item = std::make_shared<Item>();
    item->Name = name;
    item->Id = data->Id;
    return item;
}

void ItemObject::ResolvePrefab(const Engine::TemplateRegistry& templates) {
    prefab = prefabName.empty() ? nullptr : &templates.Get(prefabName);
}

void ItemObject::LoadFields(const nlohmann::json& fields) {
    stackable = fields.value("stackable", stackable);
    if (fields.contains("type")) {
        type = ItemTypeFromName(fields.at("type").get<std::string>());
    }
    description = fields.value("description", description);
    prefabName = fields.value("prefab", prefabName);
}

}  // namespace Veltro::InventorySystem
