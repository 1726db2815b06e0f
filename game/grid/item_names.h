#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "game/grid/food_type.h"

namespace Game {

/// What the player calls things: a name for every kind and level of merge item ("Burger") and
/// for every boss, by its enemy preset's asset name ("EnemyOgre" as "Olga the Ogre"). An enemy
/// preset with a name here is a boss.
class ItemNames : public Engine::DataAsset {
public:
    std::vector<std::string> food;
    std::vector<std::string> drink;
    std::map<std::string, std::string> bosses;

    /// The item's name; "" for EMPTY or a level without one.
    const std::string& Of(FoodType type, std::int32_t level) const;
    /// The boss's name, or "" for an enemy that is no boss.
    const std::string& BossName(const std::string& preset) const;
    /// How many levels each kind names.
    std::int32_t Levels() const { return static_cast<std::int32_t>(food.size()); }

    /// Reads "food" and "drink" (lists of names, as many of each, none empty) and "bosses" (an
    /// object of preset names to names). Throws AssetError for a missing, empty or uneven list.
    void LoadFields(const nlohmann::json& fields) override;
};

}  // namespace Game
