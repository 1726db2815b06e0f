#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/data_asset.h"
#include "engine/render/image.h"

namespace Veltro::PaletteAssets {

/// A small authored texture (palette strips, swatches): the game ships no image files, so the
/// pixels are written out in the asset.
class TextureAsset : public Engine::DataAsset {
public:
    std::shared_ptr<Engine::Image> image = std::make_shared<Engine::Image>();

    /// Fields: "width", "height" and "pixels", width * height colours row by row from the
    /// bottom. Throws Engine::AssetError when the count does not match the size.
    void LoadFields(const nlohmann::json& fields) override;
};

}  // namespace Veltro::PaletteAssets
