/*
 * Plays purchases, a merge and bare score changes in a stepped world, then loads the save back by
 * its name after the steps, so the checks see stored data and not the live stats. SetUp builds the
 * grid and sets the score before it adds the saver, so the saver's first step already sees 1000.
 */
#include "game/stats/progress_saver.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "support/grid_fixture.h"
#include "toolkit/keyed_saves/save_object.h"

namespace Game {
namespace {

using TestSupport::GridFixture;
using Item = PlayerStats::ItemData;

// What a game killed outright would find on the disk.
class ProgressSaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid = &f.BuildGrid(f.stats);
        f.stats.score = 1000;
        f.world.Scene().CreateObject("Saver").AddComponent<ProgressSaver>().stats = &f.stats;
        f.world.Step();
    }
    PlayerStats::SaveData OnDisk() const {
        return SaveObject::Load<PlayerStats::SaveData>(f.stats.name);
    }

    GridFixture f;
    GridSpacer* grid = nullptr;
};

TEST_F(ProgressSaverTest, EveryPurchaseAndMergeIsOnTheDiskByTheEndOfItsFrame) {
    EXPECT_FALSE(SaveObject::SaveExists(f.stats.name)) << "starting the grid saves nothing";
    grid->BuyFood();
    f.world.Step();
    ASSERT_TRUE(OnDisk().inventory);
    EXPECT_EQ((*OnDisk().inventory)[0], (Item{FoodType::SOLID, 0}));
    EXPECT_EQ(OnDisk().score, 800);

    grid->BuyFood();
    f.world.Step();
    // Two SOLID items of level 0 merge into one of level 1 in slot 1, and slot 0 empties; the
    // score stays at 600, after two purchases of 200.
    f.Slot(1).SetSlotItem(f.Slot(0).GetSlotItem());
    f.world.Step();
    EXPECT_EQ((*OnDisk().inventory)[1], (Item{FoodType::SOLID, 1}));
    EXPECT_EQ((*OnDisk().inventory)[0].type, FoodType::EMPTY);
    EXPECT_EQ(OnDisk().score, 600);
}

TEST_F(ProgressSaverTest, MoneyAloneIsSavedAtMostOnceASecond) {
    f.stats.SetScore(1005);
    f.world.Step();
    EXPECT_EQ(OnDisk().score, 1005) << "the first change is kept at once";
    f.stats.SetScore(1010);
    f.world.StepSeconds(0.5f);
    EXPECT_EQ(OnDisk().score, 1005) << "within the second, later changes wait";
    // Together with the half second above this makes 1.05 s, just past the one-second limit.
    f.world.StepSeconds(0.55f);
    EXPECT_EQ(OnDisk().score, 1010);
}

}  // namespace
}  // namespace Game
