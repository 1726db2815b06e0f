/*
 * Selects a palette by shifting the main texture sideways to a slot of the strip, with the strip's
 * measures and slots read from JSON.
 */
#include "toolkit/palette/palette_texture.h"

#include <nlohmann/json.hpp>

#include "toolkit/palette_assets/palette_json.h"

using Veltro::PaletteAssets::PaletteJson;

void PaletteTexture::ChangePalette() {
    if (!material || list.empty())
        return;
    // The list holds slots, not variant numbers: with {0, 5} and index 3, Entry gives 1, the slot
    // is 5, and the default sizes give an offset of 0.9375.
    const int slot = list.at(Entry(index, list.size()));
    const float x = 1.0f / static_cast<float>(textureResolution) *
                    static_cast<float>(pxPerPalette) * static_cast<float>(slot);
    material->SetTextureOffset("_MainTex", {x, 0.0f});
}

int PaletteTexture::GetPaletteCount() {
    paletteCount = static_cast<int>(list.size());
    return paletteCount;
}

void PaletteTexture::LoadVariants(const nlohmann::json& fields) {
    textureResolution = fields.value("textureResolution", textureResolution);
    pxPerPalette = fields.value("pxPerPalette", pxPerPalette);
    list.clear();
    for (const nlohmann::json& slot : PaletteJson::Array(fields, "list", name))
        list.push_back(slot.get<int>());
}
