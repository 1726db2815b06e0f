/*
 * Checks the record of which food and drink levels have been made, the best loop time and the
 * energy hint flag. The first tests drive Make and FinishLoop directly. The later ones pass the
 * state through CaptureState and RestoreState, alone or inside a SaveableEntity, and check what
 * survives, what is mended and what stays at its default.
 */
#include "game/flow/keepsakes.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/flow/play_record.h"
#include "support/test_world.h"
#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/nrbf/record.h"
#include "toolkit/save/saveable_entity.h"

namespace Game {
namespace {

namespace Nrbf = Veltro::SaveSystem::Nrbf;

TEST(KeepsakesTest, EachKindAndLevelIsNewOnlyTheFirstTime) {
    Keepsakes keepsakes;
    EXPECT_TRUE(keepsakes.Make(FoodType::SOLID, 4));
    EXPECT_FALSE(keepsakes.Make(FoodType::SOLID, 4)) << "made before";
    EXPECT_TRUE(keepsakes.Make(FoodType::DRINK, 4)) << "the other kind keeps its own";
    EXPECT_TRUE(keepsakes.Made(FoodType::SOLID, 4));
    EXPECT_FALSE(keepsakes.Made(FoodType::SOLID, 3));
    // Valid levels run from 0 to kLevels - 1, so -1 and kLevels are the nearest values outside the
    // range on either side.
    for (const std::int32_t level : {-1, Keepsakes::kLevels, 1000})
        EXPECT_FALSE(keepsakes.Make(FoodType::SOLID, level)) << level;
    EXPECT_FALSE(keepsakes.Make(FoodType::EMPTY, 0));
}

TEST(KeepsakesTest, TheBestLoopTimeIsTheQuickestClearedLoop) {
    Keepsakes keepsakes;
    EXPECT_TRUE(keepsakes.FinishLoop(300.0)) << "the first loop is the best so far";
    EXPECT_FALSE(keepsakes.FinishLoop(320.0));
    EXPECT_TRUE(keepsakes.FinishLoop(250.0));
    // Neither NaN nor 0.0 may count as a time: a zero would beat every real loop, and 0.0 is also
    // what bestLoopSeconds holds while no loop has been cleared.
    EXPECT_FALSE(keepsakes.FinishLoop(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(keepsakes.FinishLoop(0.0));
    EXPECT_DOUBLE_EQ(keepsakes.bestLoopSeconds, 250.0);
}

TEST(KeepsakesTest, ItsSavedRecordComesBackWhole) {
    Keepsakes saved;
    saved.Make(FoodType::SOLID, 0);
    // Each kind gets a different level, so a restore that mixed up the two kinds would fail the
    // checks below.
    saved.Make(FoodType::DRINK, 9);
    saved.energyHintSaid = true;
    saved.FinishLoop(412.5);
    const Nrbf::Value state = saved.CaptureState();
    EXPECT_EQ(saved.SaveKey(), "Game.Keepsakes");
    Keepsakes restored;
    restored.RestoreState(state);
    EXPECT_TRUE(restored.Made(FoodType::SOLID, 0));
    EXPECT_TRUE(restored.Made(FoodType::DRINK, 9));
    EXPECT_FALSE(restored.Made(FoodType::DRINK, 0));
    EXPECT_TRUE(restored.energyHintSaid);
    EXPECT_DOUBLE_EQ(restored.bestLoopSeconds, 412.5);
}

TEST(KeepsakesTest, RestoringDropsWhatNoPlayCanMake) {
    Keepsakes restored;
    // Bit n of a mask stands for level n. The -1 has all 32 bits set and loses its sign bit,
    // leaving 0x7fffffff, levels 0 to 30. The 5 is binary 101, so drink levels 0 and 2 count as
    // made.
    restored.RestoreState(
        Nrbf::ToValue(Keepsakes::SaveData{-1, 5, false, -std::numeric_limits<double>::infinity()}));
    EXPECT_FALSE(restored.Make(FoodType::SOLID, 30)) << "every real level is kept as made";
    EXPECT_EQ(restored.foodMade, 0x7fffffff);
    EXPECT_TRUE(restored.Made(FoodType::DRINK, 2));
    EXPECT_DOUBLE_EQ(restored.bestLoopSeconds, 0.0);
    EXPECT_THROW(restored.RestoreState(Nrbf::ToValue(PlayRecord::SaveData{})), Nrbf::FormatError);
    EXPECT_EQ(restored.foodMade, 0x7fffffff) << "a record of another kind changes nothing";
}

// A file written before the keepsakes holds the play record alone: it loads with nothing made.
TEST(KeepsakesTest, AnOlderFileWithoutThemLoadsWithNothingMade) {
    TestSupport::TestWorld world;
    Engine::SceneObject& older = world.Create("Older");
    auto& olderEntity = older.AddComponent<Veltro::SaveSystem::SaveableEntity>();
    older.AddComponent<PlayRecord>().loop = 3;
    const Nrbf::Value file = olderEntity.CaptureState();

    Engine::SceneObject& now = world.Create("Now");
    auto& entity = now.AddComponent<Veltro::SaveSystem::SaveableEntity>();
    auto& record = now.AddComponent<PlayRecord>();
    auto& keepsakes = now.AddComponent<Keepsakes>();
    ASSERT_NO_THROW(entity.RestoreState(file));
    // Proves the file was applied, so the empty keepsakes below are not merely the result of a
    // restore that did nothing.
    EXPECT_EQ(record.loop, 3);
    for (std::int32_t level = 0; level < 10; ++level) {
        EXPECT_FALSE(keepsakes.Made(FoodType::SOLID, level)) << level;
        EXPECT_FALSE(keepsakes.Made(FoodType::DRINK, level)) << level;
    }
    EXPECT_FALSE(keepsakes.energyHintSaid);
    EXPECT_DOUBLE_EQ(keepsakes.bestLoopSeconds, 0.0);
}

}  // namespace
}  // namespace Game
