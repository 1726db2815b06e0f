/*
 * Plays the grid scene and reads the power bar as a player sees it, by its label and the length of
 * its fill. Items arrive by tapping the buy button or straight through SetSlot, and a frame runs
 * before the bar is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui_rect.h"
#include "game/grid/grid_spacer.h"
#include "game/stats/player_stats.h"
#include "integration_start.h"

namespace {

using AppTest::GameStart;

// The right edge of the bar's front layer: its fill.
float Fill(const Game::PowerBar& power) {
    // An anchor is a fraction of the parent's width: 0 is empty, 1 is full.
    return power.bar->foregroundImage->Object().GetComponent<Engine::UiRect>()->anchorMax.x;
}

class PowerBarTest : public ::testing::Test {
protected:
    PowerBarTest() : game(start.Game()) { start.Step(); }
    void Buy() {
        start.Tap(game.buyFood.Object().Name());
        start.Step();
    }
    std::string Label() const { return game.power.label->text; }

    // Must stay declared before `game`, which is a reference taken from it during construction.
    GameStart start;
    App::GameScene& game;
};

TEST_F(PowerBarTest, AnEmptyGridShowsNoPower) {
    EXPECT_EQ(Label(), "ENERGY 0");
    EXPECT_FLOAT_EQ(Fill(game.power), 0.0f);
}

TEST_F(PowerBarTest, EveryPurchaseRaisesThePowerAgainstTheLevelsToughestEnemy) {
    // The first level's zombies have 4 hit points.
    ASSERT_EQ(game.power.Target(), 4);
    Buy();
    EXPECT_EQ(Label(), "ENERGY 1");
    EXPECT_FLOAT_EQ(Fill(game.power), 1.0f / 4.0f);
    Buy();
    EXPECT_EQ(Label(), "ENERGY 2");
    EXPECT_FLOAT_EQ(Fill(game.power), 2.0f / 4.0f);
    Buy();
    Buy();
    Buy();
    EXPECT_EQ(Label(), "ENERGY 5");
    EXPECT_FLOAT_EQ(Fill(game.power), 1.0f) << "a full bar, not one past its end";
}

TEST_F(PowerBarTest, EachItemCountsTwoToThePowerOfItsLevel) {
    game.grid.stats->SetSlot(0, Game::FoodType::SOLID, 3);
    start.Step();
    EXPECT_EQ(Label(), "ENERGY 8");
    // Slot 0 is emptied first, or its 8 would still count. Two items of level 2 then give 4 + 4 =
    // 8, as much as one of level 3.
    game.grid.stats->SetSlot(0, Game::FoodType::EMPTY, 0);
    game.grid.stats->SetSlot(1, Game::FoodType::SOLID, 2);
    game.grid.stats->SetSlot(2, Game::FoodType::SOLID, 2);
    start.Step();
    EXPECT_EQ(Label(), "ENERGY 8");
}

}  // namespace
