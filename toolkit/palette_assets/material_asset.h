#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/data_asset.h"
#include "engine/render/material.h"

namespace Veltro::PaletteAssets {

/// A material shared as an asset, so that palette changers and the renderers that show it hold
/// the same object, and what a changer last set stays for as long as the application runs.
class MaterialAsset : public Engine::DataAsset {
public:
    std::shared_ptr<Engine::Material> material = std::make_shared<Engine::Material>();

    /// Fields: "shader" ("Lit", "Unlit" or "GradientBarUnlit"), "transparent", "colors" (an
    /// object of property name to colour), "floats" (name to number) and "textures" (name to the
    /// name of a TextureAsset).
    void LoadFields(const nlohmann::json& fields) override;
    /// Sets the named textures the first time only, so that a later resolve of the registry does
    /// not undo what a palette changer has set since.
    void Resolve(Engine::AssetRegistry& registry) override;

private:
    std::map<std::string, std::string> textureNames_;
    bool resolved_ = false;
};

}  // namespace Veltro::PaletteAssets
