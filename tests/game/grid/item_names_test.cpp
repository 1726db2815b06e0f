/*
 * Checks that item and boss names load from JSON and are looked up by kind and level or by enemy
 * name, with an empty string for whatever has no name, and that malformed data throws at load.
 */
#include "game/grid/item_names.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Game {
namespace {

TEST(ItemNamesTest, NamesEachKindAndLevelAndEveryBoss) {
    ItemNames names;
    names.name = "ItemNames";
    names.LoadFields(nlohmann::json::parse(R"({"food": ["Egg", "Burger"],
        "drink": ["Water", "Cocoa"], "bosses": {"EnemyOgre": "Gorm the Ogre"}})"));
    EXPECT_EQ(names.Levels(), 2);
    EXPECT_EQ(names.Of(FoodType::SOLID, 1), "Burger");
    EXPECT_EQ(names.Of(FoodType::DRINK, 0), "Water");
    EXPECT_EQ(names.Of(FoodType::DRINK, 2), "") << "past the last level";
    EXPECT_EQ(names.Of(FoodType::EMPTY, 0), "");
    EXPECT_EQ(names.BossName("EnemyOgre"), "Gorm the Ogre");
    EXPECT_EQ(names.BossName("EnemyZombie"), "") << "no boss";
}

TEST(ItemNamesTest, AMalformedAssetIsRefusedAtLoad) {
    // In order: no food list, empty lists, lists of unequal length, an empty name, a name that is
    // no string, bosses as an array instead of an object, and an empty boss name.
    const char* cases[] = {
        R"({"drink": ["Water"]})",
        R"({"food": [], "drink": []})",
        R"({"food": ["Egg"], "drink": ["Water", "Soda"]})",
        R"({"food": ["Egg"], "drink": [""]})",
        R"({"food": ["Egg"], "drink": [3]})",
        R"({"food": ["Egg"], "drink": ["Water"], "bosses": ["EnemyOgre"]})",
        R"({"food": ["Egg"], "drink": ["Water"], "bosses": {"EnemyOgre": ""}})",
    };
    for (const char* json : cases) {
        ItemNames names;
        EXPECT_THROW(names.LoadFields(nlohmann::json::parse(json)), Engine::AssetError) << json;
    }
}

}  // namespace
}  // namespace Game
