/*
 * Swaps the material's main texture for one from a list. Loading takes place in two steps:
 * LoadVariants keeps only names, and Resolve turns them into images through the registry.
 */
#include "toolkit/palette/palette_texture_swap.h"

#include <nlohmann/json.hpp>

#include "toolkit/palette_assets/palette_json.h"
#include "toolkit/palette_assets/texture_asset.h"

using Veltro::PaletteAssets::PaletteJson;
using Veltro::PaletteAssets::TextureAsset;

void PaletteTextureSwap::ChangePalette() {
    if (!material || list.empty())
        return;
    material->SetTexture("_MainTex", list.at(Entry(index, list.size())));
}

int PaletteTextureSwap::GetPaletteCount() {
    paletteCount = static_cast<int>(list.size());
    return paletteCount;
}

void PaletteTextureSwap::Resolve(Engine::AssetRegistry& registry) {
    // Without names, a list filled directly in code is kept.
    if (!textureNames_.empty()) {
        list.clear();
        for (const std::string& texture : textureNames_)
            list.push_back(registry.Get<TextureAsset>(texture).image);
        // The count taken at load saw no textures yet.
        GetPaletteCount();
    }
    // Must come last: the base Resolve applies the current variant, which needs the images and the
    // count in place.
    PaletteChanger::Resolve(registry);
}

void PaletteTextureSwap::LoadVariants(const nlohmann::json& fields) {
    textureNames_.clear();
    for (const nlohmann::json& texture : PaletteJson::Array(fields, "list", name))
        textureNames_.push_back(texture.get<std::string>());
}
