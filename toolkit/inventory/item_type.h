#pragma once

#include <cstdint>
#include <string_view>

namespace Veltro::InventorySystem {

/// An item's kind, tested against the kinds a slot accepts. The values are stored in save files.
enum class ItemType : std::int32_t {
    Monster = 0,
    MonsterContainer = 1,
    Food = 2,
    HealthPotion = 3,
    Default = 4,
};

/// "Food" ... as authored in asset files.
std::string_view ItemTypeName(ItemType type);
/// The kind of that name; throws Engine::AssetError for a name that is none.
ItemType ItemTypeFromName(std::string_view name);

}  // namespace Veltro::InventorySystem
