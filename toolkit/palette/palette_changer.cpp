/*
 * Does the work common to the palette variants: loading shared fields, binding the material and
 * wrapping the index, while derived classes supply the variants. LoadFields must precede Resolve,
 * which looks up the material name stored there and then applies the current variant.
 */
#include "toolkit/palette/palette_changer.h"

#include <limits>
#include <nlohmann/json.hpp>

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
    return remainder < 0 ? 0 : remainder;
}

void PaletteChanger::OnEdited() {
    paletteCount = GetPaletteCount();
    index = Wrap(index, paletteCount);
    ChangePalette();
}

void PaletteChanger::LoadFields(const nlohmann::json& fields) {
    materialName_ = fields.value("material", materialName_);
    // Variants load before the count, since the GetPaletteCount fallback may read the list they
    // fill.
    LoadVariants(fields);
    paletteCount =
        fields.contains("paletteCount") ? fields.at("paletteCount").get<int>() : GetPaletteCount();
    index = fields.value("index", index);
}

void PaletteChanger::Resolve(Engine::AssetRegistry& registry) {
    if (materialName_.empty())
        return;
    MaterialAsset& asset = registry.Get<MaterialAsset>(materialName_);
    // The asset's own textures must go on before the variant, which may replace one of them.
    asset.Resolve(registry);
    material = asset.material;
    ChangePalette();
}

std::size_t PaletteChanger::Entry(int index, std::size_t listSize) {
    // Capping at INT_MAX keeps the cast from turning a huge size negative.
    const int count = listSize > static_cast<std::size_t>(std::numeric_limits<int>::max())
                          ? std::numeric_limits<int>::max()
                          : static_cast<int>(listSize);
    return static_cast<std::size_t>(Wrap(index, count));
}
