/*
 * Turns single values of parsed asset JSON into checked numbers. Int and Float look up their key
 * and use the fallback only when it is absent, so a key that is present but holds null or a string
 * ends in Refuse. Channel is handed a value already found. Since Refuse throws, a caller gets
 * either a number in range or an AssetError.
 */
#include "engine/core/asset_fields.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/data_asset.h"

namespace Engine::AssetFields {
namespace {

[[noreturn]] void Refuse(const std::string& asset, const std::string& key,
                         const nlohmann::json& value, const std::string& wanted) {
    throw AssetError(asset + ": \"" + key + "\" is " + value.dump() + ", but must be " + wanted);
}

}  // namespace

std::int32_t Int(const nlohmann::json& fields, const char* key, std::int32_t fallback,
                 std::int64_t least, std::int64_t most, const std::string& asset) {
    const auto found = fields.find(key);
    if (found == fields.end())
        return fallback;
    const std::string wanted =
        "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
    const nlohmann::json& value = *found;
    if (value.is_number_integer()) {
        // Unsigned values past the signed range are refused as too large, not wrapped.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > static_cast<std::uint64_t>(most))
            Refuse(asset, key, value, wanted);
        const auto number = value.get<std::int64_t>();
        if (number < least || number > most)
            Refuse(asset, key, value, wanted);
        // The bounds are 64-bit, so the caller must keep them within the int32 range for this cast
        // to preserve the number.
        return static_cast<std::int32_t>(number);
    }
    // A number written with a decimal point passes if it has no fraction: 3.0 gives 3, while 2.5
    // differs from its floor and is refused below.
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::isfinite(number) && number == std::floor(number) &&
            number >= static_cast<double>(least) && number <= static_cast<double>(most))
            return static_cast<std::int32_t>(number);
    }
    Refuse(asset, key, value, wanted);
}

float Float(const nlohmann::json& fields, const char* key, float fallback, double above,
            double most, const std::string& asset) {
    const auto found = fields.find(key);
    if (found == fields.end())
        return fallback;
    const nlohmann::json& value = *found;
    if (value.is_number()) {
        const double number = value.get<double>();
        // The lower bound is exclusive and the upper inclusive: with 0 and 1, 0 is refused and 1
        // accepted. The test runs on the double, before narrowing to float.
        if (std::isfinite(number) && number > above && number <= most)
            return static_cast<float>(number);
    }
    // Appended rather than "(" + ...: GCC 12 at -O3 warns falsely about operator+'s insert.
    const std::string range = std::string("(")
                                  .append(nlohmann::json(above).dump())
                                  .append(", ")
                                  .append(nlohmann::json(most).dump())
                                  .append("]");
    Refuse(asset, key, value, "a number in " + range);
}

float Channel(const nlohmann::json& value, const std::string& key, const std::string& asset) {
    // Colours are stored as bytes and lit in 0..1; a component outside is an authoring slip.
    if (value.is_number()) {
        const double number = value.get<double>();
        // NaN fails both comparisons, so no separate finite test is needed.
        if (number >= 0.0 && number <= 1.0)
            return static_cast<float>(number);
    }
    Refuse(asset, key, value, "a colour component from 0 to 1");
}

}  // namespace Engine::AssetFields
