/*
 * Loads item and boss names from JSON and answers lookups by reference. LoadFields rejects empty
 * names, so an empty result from Of or BossName means there is no name. Item names are indexed by
 * level, and both kinds have equally many.
 */
#include "game/grid/item_names.h"

#include <nlohmann/json.hpp>

namespace Game {
namespace {

// Shared by failed lookups: they return a reference, which a local string would leave dangling.
const std::string kNone;

std::vector<std::string> ReadNames(const nlohmann::json& fields, const char* key,
                                   const std::string& asset) {
    // find also gives end() when `fields` is no object, so that case fails here too.
    const auto found = fields.find(key);
    if (found == fields.end() || !found->is_array() || found->empty())
        throw Engine::AssetError(asset + ": \"" + key + "\" must be a list of names");
    std::vector<std::string> names;
    for (const nlohmann::json& name : *found) {
        if (!name.is_string() || name.get<std::string>().empty())
            throw Engine::AssetError(asset + ": every entry of \"" + key + "\" must be a name");
        names.push_back(name.get<std::string>());
    }
    return names;
}

}  // namespace

const std::string& ItemNames::Of(FoodType type, std::int32_t level) const {
    const std::vector<std::string>* names =
        type == FoodType::SOLID ? &food : (type == FoodType::DRINK ? &drink : nullptr);
    // Five names cover levels 0 to 4; level 5, a negative level or an unknown type has none.
    if (names == nullptr || level < 0 || level >= static_cast<std::int32_t>(names->size()))
        return kNone;
    return (*names)[static_cast<std::size_t>(level)];
}

const std::string& ItemNames::BossName(const std::string& preset) const {
    const auto found = bosses.find(preset);
    return found == bosses.end() ? kNone : found->second;
}

void ItemNames::LoadFields(const nlohmann::json& fields) {
    const std::string asset = "item names \"" + name + "\"";
    food = ReadNames(fields, "food", asset);
    drink = ReadNames(fields, "drink", asset);
    // Levels() counts only `food`, so its answer holds for drinks only while the lists match.
    if (food.size() != drink.size())
        throw Engine::AssetError(asset + ": \"food\" and \"drink\" must name as many levels");
    // Cleared before the optional field is looked up, so loading without "bosses" leaves none from
    // an earlier load.
    bosses.clear();
    const auto found = fields.find("bosses");
    if (found == fields.end())
        return;
    if (!found->is_object())
        throw Engine::AssetError(asset + ": \"bosses\" must map enemy presets to names");
    for (const auto& [preset, title] : found->items()) {
        if (!title.is_string() || title.get<std::string>().empty())
            throw Engine::AssetError(asset + ": the boss \"" + preset + "\" must have a name");
        bosses[preset] = title.get<std::string>();
    }
}

}  // namespace Game
