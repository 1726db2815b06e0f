/*
 * Builds a four-channel image from the colours written in an asset. LoadFields checks the size and
 * converts every pixel before it assigns `image`, so a load that throws leaves the earlier image
 * in place.
 */
#include "toolkit/palette_assets/texture_asset.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "toolkit/palette_assets/palette_json.h"

namespace Veltro::PaletteAssets {

namespace {

std::uint8_t ChannelByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void TextureAsset::LoadFields(const nlohmann::json& fields) {
    const int width = fields.value("width", 0);
    const int height = fields.value("height", 0);
    const std::vector<glm::vec4> pixels = PaletteJson::ColorList(fields, "pixels", name);
    // Bounded so that a damaged asset cannot ask for an enormous image.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw Engine::AssetError("texture \"" + name +
                                 "\": \"pixels\" must hold width * height colours");
    }
    auto loaded = std::make_shared<Engine::Image>(width, height);
    // Pixel 2 fills bytes 8 to 11.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        for (int channel = 0; channel < 4; ++channel)
            loaded->pixels[i * 4 + static_cast<std::size_t>(channel)] =
                ChannelByte(pixels[i][channel]);
    }
    image = std::move(loaded);
}

}  // namespace Veltro::PaletteAssets
