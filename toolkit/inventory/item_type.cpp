/*
 * Converts item kinds to and from their authored names by scanning one table, so both directions
 * agree.
 */
#include "toolkit/inventory/item_type.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/data_asset.h"

namespace Veltro::InventorySystem {

namespace {

// A new kind needs a row here and a larger array size; without a row, ItemTypeName returns "?" for
// it.
constexpr std::array<std::pair<ItemType, std::string_view>, 5> kNames{{
    {ItemType::Monster, "Monster"},
    {ItemType::MonsterContainer, "MonsterContainer"},
    {ItemType::Food, "Food"},
    {ItemType::HealthPotion, "HealthPotion"},
    {ItemType::Default, "Default"},
}};

}  // namespace

std::string_view ItemTypeName(ItemType type) {
    for (const auto& [value, name] : kNames) {
        if (value == type) {
            return name;
        }
    }
    return "?";
}

// The match is exact, including case: "Food" is found, "food" throws.
ItemType ItemTypeFromName(std::string_view name) {
    for (const auto& [value, known] : kNames) {
        if (known == name) {
            return value;
        }
    }
    throw Engine::AssetError("\"" + std::string(name) + "\" is not an item type");
}

}  // namespace Veltro::InventorySystem
