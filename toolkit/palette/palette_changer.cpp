/*
 * Ties a variant number to a change on a shared material. LoadFields reads the material's name,
 * the variants and the starting number; Resolve then finds the material by that name and applies
 * the starting variant. From there on, Index and OnEdited bring the number into range, store it
 * and leave the visible change to the concrete changer's ChangePalette.
 */
#include "toolkit/palette/palette_changer.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/asset_fields.h"

#include "toolkit/palette_assets/material_asset.h"

using Veltro::PaletteAssets::MaterialAsset;

void PaletteChanger::Index(int value) {
    index = Wrap(value, paletteCount);
    ChangePalette();
}

int PaletteChanger::Wrap(int value, int count) {
    if (count == 0)
        return value;
    // INT_MIN % -1 overflows; every other pair is defined.
    if (count == -1)
        return 0;
    const int remainder = value % count;
    // 7 of 3 leaves 1; -4 of 3 leaves -1 and becomes 0, so a negative number lands on the first
    // variant instead of counting back from the last.
    return remainder < 0 ? 0 : remainder;
}

void PaletteChanger::OnEdited() {
    paletteCount = GetPaletteCount();
    index = Wrap(index, paletteCount);
    ChangePalette();
}

void PaletteChanger::LoadFields(const nlohmann::json& fields) {
    namespace Fields = Engine::AssetFields;
    const std::string asset = "palette asset \"" + name + "\"";
    // A palette with no entries would leave its material as it is on every level.
    if (fields.contains("list") && fields.at("list").is_array() && fields.at("list").empty())
        throw Engine::AssetError(asset + ": \"list\" holds no palette");
    materialName_ = fields.value("material", materialName_);
    // Has to come before the count is read, because GetPaletteCount, the default for
    // "paletteCount", measures the list filled here.
    LoadVariants(fields);
    paletteCount = Fields::Int(fields, "paletteCount", GetPaletteCount(), 0, INT32_MAX, asset);
    index = Fields::Int(fields, "index", index, 0, INT32_MAX, asset);
}

void PaletteChanger::Resolve(Engine::AssetRegistry& registry) {
    if (materialName_.empty())
        return;
    MaterialAsset& asset = registry.Get<MaterialAsset>(materialName_);
    // Puts the material's own textures on before the variant; the other way round they could cover
    // a texture the variant has just set.
    asset.Resolve(registry);
    material = asset.material;
    ChangePalette();
}

std::size_t PaletteChanger::Entry(int index, std::size_t listSize) {
    const int count = listSize > static_cast<std::size_t>(std::numeric_limits<int>::max())
                          ? std::numeric_limits<int>::max()
                          : static_cast<int>(listSize);
    return static_cast<std::size_t>(Wrap(index, count));
}
