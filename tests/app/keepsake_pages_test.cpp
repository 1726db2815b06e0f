#include <gtest/gtest.h>

#include <string>

#include "app/scenes/level_badges.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/grid/grid_spacer.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_item.h"
#include "integration_start.h"

namespace {

using AppTest::GameStart;

class KeepsakePagesTest : public ::testing::Test {
protected:
    KeepsakePagesTest() : game(start.Game()) { start.Step(); }
    Engine::SceneObject& Badge(int slot) {
        return start.Find("Level Badge " + std::to_string(slot));
    }
    std::string Numeral(int slot) {
        return start.Find("Level Badge " + std::to_string(slot) + " Text")
            .GetComponent<Engine::UiText>()
            ->text;
    }

    GameStart start;
    App::GameScene& game;
};

// The badge carries the item's level as a numeral, one more than its index, past what pips can
// show, and goes when the slot is emptied.
TEST_F(KeepsakePagesTest, EachItemShowsItsLevelAsANumeralOnItsBadge) {
    Game::SlotDetector& slot = *game.grid.detectorList.at(5);
    EXPECT_FALSE(Badge(5).ActiveSelf()) << "an empty slot shows no badge";
    for (const int level : {0, 3, 9}) {
        slot.SetSlotItem(nullptr);
        slot.SetSlotItem(game.grid.SpawnItem(Game::FoodType::DRINK, level));
        start.Step();
        ASSERT_TRUE(Badge(5).ActiveSelf()) << level;
        EXPECT_EQ(Numeral(5), std::to_string(level + 1));
    }
    slot.GetSlotItem()->Object().SetActive(false);
    start.Step();
    EXPECT_FALSE(Badge(5).ActiveSelf());
}

}  // namespace
