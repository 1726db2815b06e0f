#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/save/nrbf/record_traits.h"

namespace Game {

/// The kind of a merge item, as inventory entries store it. Spelled `SlotItem::FoodType` at the
/// item; it lives here so that the save records need not see the item component. Values outside
/// the enumeration can come from a save file and are kept as they are.
enum class FoodType : std::int32_t { EMPTY = 0, SOLID = 1, DRINK = 2 };

}  // namespace Game

template <>
struct Veltro::SaveSystem::Nrbf::EnumTraits<Game::FoodType> {
    static constexpr std::string_view typeName = "Game.SlotItem+FoodType";
    static constexpr std::string_view library = kGameLibrary;
};
