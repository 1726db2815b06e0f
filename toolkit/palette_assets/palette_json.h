#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace Veltro::PaletteAssets {

/// Readers for the authored fields of the palette assets. Each throws Engine::AssetError naming
/// `asset` and the field for a value of the wrong shape.
class PaletteJson {
public:
    PaletteJson() = delete;

    /// A colour is [r, g, b] or [r, g, b, a] (alpha 1 when left out), each 0..1.
    static glm::vec4 Color(const nlohmann::json& value, const std::string& asset,
                           const std::string& field);
    /// The array `field` of `fields`, or an empty array when it is missing.
    static const nlohmann::json& Array(const nlohmann::json& fields, const std::string& field,
                                       const std::string& asset);
    static std::vector<glm::vec4> ColorList(const nlohmann::json& fields, const std::string& field,
                                            const std::string& asset);
    /// The colour `field` of the object `entry`; a missing one is an error.
    static glm::vec4 MemberColor(const nlohmann::json& entry, const std::string& field,
                                 const std::string& asset);
};

}  // namespace Veltro::PaletteAssets
