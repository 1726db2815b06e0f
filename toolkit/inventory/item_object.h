#pragma once

#include <memory>
#include <string>

#include "engine/core/data_asset.h"
#include "engine/core/template.h"
#include "engine/render/image.h"
#include "toolkit/inventory/item.h"
#include "toolkit/inventory/item_type.h"

namespace Veltro::InventorySystem {

/// One item definition. Its `data.Id` is its position in the item database, set by the
/// database; items made from it carry the asset's name and that id.
class ItemObject : public Engine::DataAsset {
public:
    /// The item's picture in an interface; set by the code that builds the interface.
    std::shared_ptr<const Engine::Image> uiDisplay;
    /// The scene object that stands for the item in the world; none until resolved or set.
    const Engine::Template* prefab = nullptr;
    std::string prefabName;
    bool stackable = false;
    ItemType type = ItemType::Monster;
    std::string description;
    /// Never null: assigning null makes the definition unusable for CreateItem.
    ItemPtr data = MakeEmptyItem();

    /// A new item named after this asset, with this definition's id.
    ItemPtr CreateItem() const;

    /// Looks `prefabName` up; throws MissingTemplateError for a name the registry lacks.
    void ResolvePrefab(const Engine::TemplateRegistry& templates);

    /// Reads "stackable", "type" (a kind's name), "description" and "prefab" (a template name).
    void LoadFields(const nlohmann::json& fields) override;
};

}  // namespace Veltro::InventorySystem
