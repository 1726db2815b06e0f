/*
 * Turns authored JSON into colours and arrays for the palette assets, checking the shape before
 * reading the content. ColorList goes through Array and then Color for each entry, and MemberColor
 * also ends in Color, so the form of a colour is decided in one place.
 */
#include "toolkit/palette_assets/palette_json.h"

#include <nlohmann/json.hpp>

#include "engine/core/asset_fields.h"
#include "engine/core/data_asset.h"

namespace Veltro::PaletteAssets {

namespace {

// Callers rely on this never returning: the code after each call assumes that the check has
// passed.
[[noreturn]] void MalformedPalette(const std::string& asset, const std::string& field,
                                   const std::string& expected) {
    throw Engine::AssetError("palette asset \"" + asset + "\": \"" + field + "\" must be " +
                             expected);
}

}  // namespace

glm::vec4 PaletteJson::Color(const nlohmann::json& value, const std::string& asset,
                             const std::string& field) {
    // The upper limit of 4 also keeps the loop below inside the vec4.
    if (!value.is_array() || value.size() < 3 || value.size() > 4)
        MalformedPalette(asset, field, "a colour [r, g, b] or [r, g, b, a]");
    // Starting from ones supplies the alpha: [0.2, 0.4, 0.6] overwrites r, g and b and leaves a at
    // 1.
    glm::vec4 color(1.0f);
    for (std::size_t i = 0; i < value.size(); ++i)
        color[static_cast<glm::length_t>(i)] =
            Engine::AssetFields::Channel(value[i], field, "palette asset \"" + asset + "\"");
    return color;
}

const nlohmann::json& PaletteJson::Array(const nlohmann::json& fields, const std::string& field,
                                         const std::string& asset) {
    // Static because a reference to it is returned and must stay valid after the call.
    static const nlohmann::json kEmpty = nlohmann::json::array();
    if (!fields.contains(field))
        return kEmpty;
    const nlohmann::json& value = fields.at(field);
    if (!value.is_array())
        MalformedPalette(asset, field, "an array");
    return value;
}

std::vector<glm::vec4> PaletteJson::ColorList(const nlohmann::json& fields,
                                              const std::string& field, const std::string& asset) {
    std::vector<glm::vec4> colors;
    // The first malformed entry throws and the colours read so far are dropped, so a caller gets
    // the whole list or none.
    for (const nlohmann::json& entry : Array(fields, field, asset))
        colors.push_back(Color(entry, asset, field));
    return colors;
}

glm::vec4 PaletteJson::MemberColor(const nlohmann::json& entry, const std::string& field,
                                   const std::string& asset) {
    if (!entry.is_object() || !entry.contains(field))
        MalformedPalette(asset, field, "given in every entry");
    return Color(entry.at(field), asset, field);
}

}  // namespace Veltro::PaletteAssets
