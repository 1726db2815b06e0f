#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Engine::AssetFields {

/// A whole number field of an asset file, `fallback` when absent. Throws AssetError naming
/// `asset` and the field when the value is not a whole number from `least` to `most`.
std::int32_t Int(const nlohmann::json& fields, const char* key, std::int32_t fallback,
                 std::int64_t least, std::int64_t most, const std::string& asset);

/// A number field above `above` and at most `most`, `fallback` when absent. Throws AssetError
/// naming `asset` and the field otherwise (a value that is no number included).
float Float(const nlohmann::json& fields, const char* key, float fallback, double above,
            double most, const std::string& asset);

/// A colour component (`value`, the entry of field `key`) from 0 to 1. Throws AssetError naming
/// `asset` and the field otherwise.
float Channel(const nlohmann::json& value, const std::string& key, const std::string& asset);

}  // namespace Engine::AssetFields
