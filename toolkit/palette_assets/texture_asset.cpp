/*
 * Builds an image from colours written out in the asset. LoadFields reads the size and then the
 * pixels, and checks that they agree before it converts the colours to bytes. The finished image
 * is assigned last, so a load that throws leaves the earlier one in place.
 */
#include "toolkit/palette_assets/texture_asset.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/asset_fields.h"
#include "toolkit/palette_assets/palette_json.h"

namespace Veltro::PaletteAssets {

namespace {

constexpr int kMostSide = 4096;

// Rounds to the nearest byte instead of cutting off: 0.5 becomes 127.5 and then 128. The clamp
// keeps the product within 0 to 255.
std::uint8_t ChannelByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void TextureAsset::LoadFields(const nlohmann::json& fields) {
    // Bounded so that a damaged asset cannot ask for an enormous image.
    const std::string asset = "texture \"" + name + "\"";
    const int width = Engine::AssetFields::Int(fields, "width", 0, 1, kMostSide, asset);
    const int height = Engine::AssetFields::Int(fields, "height", 0, 1, kMostSide, asset);
    const std::vector<glm::vec4> pixels = PaletteJson::ColorList(fields, "pixels", name);
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw Engine::AssetError("texture \"" + name +
                                 "\": \"pixels\" must hold width * height colours");
    }
    auto loaded = std::make_shared<Engine::Image>(width, height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Four bytes per pixel in the order r, g, b, a: the green of pixel 2 goes to 2 * 4 + 1 =
        // 9.
        for (int channel = 0; channel < 4; ++channel)
            loaded->pixels[i * 4 + static_cast<std::size_t>(channel)] =
                ChannelByte(pixels[i][channel]);
    }
    image = std::move(loaded);
}

}  // namespace Veltro::PaletteAssets
