/*
 * Loads pairs of sky colours from JSON and sets the selected pair on the material.
 */
#include "toolkit/palette/palette_skybox.h"

#include <nlohmann/json.hpp>

#include "toolkit/palette_assets/palette_json.h"

using Veltro::PaletteAssets::PaletteJson;

void PaletteSkybox::ChangePalette() {
    if (!material || list.empty())
        return;
    const SkyGradient& sky = list.at(Entry(index, list.size()));
    material->SetColor("_Top", sky.top);
    material->SetColor("_Bottom", sky.bottom);
}

void PaletteSkybox::LoadVariants(const nlohmann::json& fields) {
    // Loading again replaces the earlier pairs.
    list.clear();
    for (const nlohmann::json& entry : PaletteJson::Array(fields, "list", name)) {
        // Filled by position, so "top" has to stay first, as in SkyGradient.
        list.push_back({PaletteJson::MemberColor(entry, "top", name),
                        PaletteJson::MemberColor(entry, "bottom", name)});
    }
}
