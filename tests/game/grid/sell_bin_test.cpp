/*
 * Checks what a sale pays and when the bin refuses one. The value table calls SaleValue alone,
 * while the sale cases run a whole drag: the item leaves slot 0, is released over the bin, and
 * either turns into money, with the emptied slot and the new score saved, or returns to slot 0.
 * The grid, the grabber and the bin share one stats object, and the bin's two events are collected
 * in a string.
 */
#include "game/grid/sell_bin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/grid/slot_grabber.h"
#include "support/grid_fixture.h"
#include "toolkit/keyed_saves/save_object.h"

namespace Game {
namespace {

using TestSupport::GridFixture;

// Two equal items merge into one of the next level, so level n stands for 2^n purchases and pays
// price * 2^n / 2: level 4 at 200 gives 200 * 16 / 2 = 1600. A negative level pays 0, and level 40
// is held at the largest int32 instead of overflowing.
TEST(SellBinValueTest, HalfOfThePurchasesTheLevelTook) {
    const struct {
        std::int32_t level, price, value;
    } cases[] = {{0, 200, 100},
                 {1, 200, 200},
                 {4, 200, 1600},
                 {3, 150, 600},
                 {-1, 200, 0},
                 {2, 0, 0},
                 {40, 200, std::numeric_limits<std::int32_t>::max()}};
    for (const auto& c : cases)
        EXPECT_EQ(SellBin::SaleValue(c.level, c.price), c.value) << c.level << " at " << c.price;
}

// One item in slot 0 dragged onto the bin, which stands over slot 15; `others` more items in
// slots 1 and up, and `money` in the purse.
struct SaleCase {
    std::string name;
    std::int32_t level;
    int others;
    std::int32_t money;
    bool sold;
    std::int32_t moneyAfter;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
    // failure would show the struct's raw bytes.
    friend void PrintTo(const SaleCase& c, std::ostream* os) { *os << c.name; }
};

class SellBinTest : public ::testing::TestWithParam<SaleCase> {
protected:
    void SetUp() override {
        grid = &f.BuildGrid(f.stats);
        // As the game has it: every save of the stats puts a held item back first.
        f.world.Scene().CreateObject("Grabber").AddComponent<SlotGrabber>().stats = &f.stats;
        Engine::SceneObject& object = f.world.Scene().CreateObject("Bin");
        // Raised 0.6 above slot 15, so the pointer ray through that slot's pixel meets the bin
        // first.
        object.GetTransform().Position(f.Slot(15).GetTransform().Position() +
                                       glm::vec3(0.0f, 0.6f, 0.0f));
        object.AddComponent<Engine::Collider>().SetBox(glm::vec3(0.9f));
        bin = &object.AddComponent<SellBin>();
        bin->stats = &f.stats;
        bin->grid = grid;
        bin->onSold.AddPersistentListener([this] { events += "sold "; });
        bin->onRefused.AddPersistentListener([this] { events += "refused "; });
        f.world.Step();
    }

    PlayerStats::SaveData Saved() const {
        return SaveObject::Load<PlayerStats::SaveData>(f.stats.name);
    }

    GridFixture f;
    GridSpacer* grid = nullptr;
    SellBin* bin = nullptr;
    std::string events;
};

TEST_P(SellBinTest, ADroppedItemIsSoldForHalfItsCostUnlessItIsTheLastThatCannotBeBoughtAgain) {
    const SaleCase& c = GetParam();
    f.Slot(0).SetSlotItem(&f.NewItem(FoodType::SOLID, c.level));
    for (int i = 1; i <= c.others; ++i)
        f.Slot(i).SetSlotItem(&f.NewItem(FoodType::DRINK, 0));
    f.stats.score = c.money;
    SlotItem* item = f.ItemIn(0);
    // Turns false once the item is destroyed, so a sale can be checked without following the raw
    // pointer, which dangles by then.
    const Engine::Ref<SlotItem> held(*item);
    f.Drag(f.SlotPixel(0), f.SlotPixel(15));
    // A destroyed item is gone after the next frame, so one runs before the reference is tested.
    f.world.Step();
    EXPECT_EQ(f.stats.score, c.moneyAfter);
    if (c.sold) {
        EXPECT_EQ(events, "sold ");
        EXPECT_EQ(bin->lastSale, c.moneyAfter - c.money);
        EXPECT_TRUE(f.Slot(0).IsEmpty());
        EXPECT_EQ(f.stats.inventory[0].type, FoodType::EMPTY);
        EXPECT_FALSE(held) << "the sold item is gone";
        EXPECT_EQ(Saved().inventory->at(0).type, FoodType::EMPTY) << "and saved so";
        EXPECT_EQ(Saved().score, c.moneyAfter);
    } else {
        EXPECT_EQ(events, "refused ");
        EXPECT_EQ(f.ItemIn(0), item) << "back in its own slot";
        EXPECT_EQ(f.stats.inventory[0].type, FoodType::SOLID);
    }
    EXPECT_TRUE(f.Slot(15).IsEmpty()) << "the slot under the bin took nothing";
}

// The limit for a last item: 0 + 100 = 100 is under the price of 200 and refused, while 100 + 100
// = 200 just buys another and is sold. With other items left, ending at 100 is accepted.
INSTANTIATE_TEST_SUITE_P(
    Sales, SellBinTest,
    ::testing::Values(SaleCase{"AFreshItemBesideOthers", 0, 2, 0, true, 100},
                      SaleCase{"ALevelThreeItem", 3, 1, 50, true, 850},
                      SaleCase{"TheLastItemWithNoMoneyLeft", 0, 0, 0, false, 0},
                      SaleCase{"TheLastItemWhoseSaleBuysAnother", 0, 0, 100, true, 200},
                      SaleCase{"TheLastItemOfLevelOne", 1, 0, 0, true, 200},
                      SaleCase{"TheLastItemWithMoneyToSpare", 0, 0, 500, true, 600}),
    [](const ::testing::TestParamInfo<SaleCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Game
