#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "toolkit/palette/palette_changer.h"

/// Variants as whole textures for "_MainTex".
class PaletteTextureSwap : public PaletteChanger {
public:
    std::vector<std::shared_ptr<const Engine::Image>> list;

    /// "_MainTex" := list[index]; nothing for an empty list or no material.
    void ChangePalette() override;
    /// The list's count, also stored into paletteCount.
    int GetPaletteCount() override;

    /// Finds the named textures, then resolves as every changer does.
    void Resolve(Engine::AssetRegistry& registry) override;

protected:
    /// "list": names of TextureAssets, found at resolve.
    void LoadVariants(const nlohmann::json& fields) override;

private:
    std::vector<std::string> textureNames_;
};
