#pragma once

// The stats' save record on its own, free of the engine, so that the fuzz build (which has no
// engine) decodes the very record the game saves.
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/grid/food_type.h"
#include "toolkit/save/nrbf/record_traits.h"

namespace Game::StatsRecord {

/// One inventory entry; `level` means nothing while `type` is EMPTY.
struct ItemData {
    FoodType type = FoodType::EMPTY;
    std::int32_t level = 0;
    bool operator==(const ItemData&) const = default;

    static constexpr std::string_view kNrbfTypeName = "Game.PlayerStats+ItemData";
    static constexpr auto NrbfMembers() {
        namespace Nrbf = Veltro::SaveSystem::Nrbf;
        return std::make_tuple(Nrbf::Field("type", &ItemData::type),
                               Nrbf::Field("level", &ItemData::level));
    }
};

/// The record of the stats' save file.
struct SaveData {
    std::int32_t score = 0;
    std::int32_t value = 0;
    /// None when the file holds no inventory at all.
    std::optional<std::vector<ItemData>> inventory;
    std::int32_t version = 0;
    bool operator==(const SaveData&) const = default;

    static constexpr std::string_view kNrbfTypeName = "Game.PlayerStats+SaveData";
    static constexpr auto NrbfMembers() {
        namespace Nrbf = Veltro::SaveSystem::Nrbf;
        return std::make_tuple(Nrbf::Field("score", &SaveData::score),
                               Nrbf::Field("value", &SaveData::value),
                               Nrbf::Field("inventory", &SaveData::inventory),
                               Nrbf::Field("version", &SaveData::version));
    }
};

}  // namespace Game::StatsRecord
