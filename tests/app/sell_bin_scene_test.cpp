#include <gtest/gtest.h>

#include "engine/ui/ui_text.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_item.h"
#include "integration_start.h"

namespace {

using AppTest::GameStart;

// The bin as the game scene has it: a sale shows in the money label, and the money flies there.
TEST(SellBinScene, ASaleRaisesTheMoneyLabelAndItsMoneyFliesThereThenGoes) {
    GameStart start;
    App::GameScene& game = start.Game();
    start.Step();
    game.grid.BuyFood();
    game.grid.BuyFood();
    start.Step();
    Game::SlotItem* item = game.grid.detectorList[0]->GetSlotItem();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(game.bin.bin.Sell(*item));
    start.Step();
    EXPECT_EQ(start.Find("Money Text").GetComponent<Engine::UiText>()->text, "$ 700");
    Engine::SceneObject& flight = game.bin.flyingMoney.GetTransform().Parent()->Object();
    EXPECT_TRUE(flight.ActiveInHierarchy());
    EXPECT_EQ(game.bin.flyingMoney.text, "+$100");
    start.Step(60);
    EXPECT_FALSE(flight.ActiveSelf()) << "landed on the label";
}

}  // namespace
