/*
 * Checks buying items into the grid, laying out its slots and rebuilding it from a saved
 * inventory. A purchase goes from the score to the lowest free slot and on to the stats'
 * inventory, raising events that the fixture records in order. For a rebuild, one PlayerStats
 * saves and a second one with the same name loads while the grid is built. Entries the grid cannot
 * show are mended, with the old save file kept beside the new one.
 */
#include "game/grid/grid_spacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "support/grid_fixture.h"
#include "toolkit/keyed_saves/save_object.h"
#include "toolkit/save/atomic_file.h"

namespace Game {
namespace {

using TestSupport::GridFixture;
using Item = PlayerStats::ItemData;

class GridSpacerTest : public ::testing::Test {
protected:
    // Every grid and stats event, in the order raised.
    void Record(GridSpacer& grid) {
        // The handlers write to this fixture's events, so the subscriptions are kept in subs,
        // which is declared last and therefore destroyed first. Call this after BuildGrid, since
        // it needs the grid; events raised while building are not recorded.
        subs.push_back(grid.onNoMoney.AddListener([this] { events.push_back("onNoMoney"); }));
        subs.push_back(grid.onNoSpace.AddListener([this] { events.push_back("onNoSpace"); }));
        subs.push_back(grid.onPurchase.AddListener([this] { events.push_back("onPurchase"); }));
        subs.push_back(
            f.stats.onScoreUpdate.AddListener([this] { events.push_back("onScoreUpdate"); }));
        subs.push_back(f.stats.onSetSlot.AddListener([this] { events.push_back("onSetSlot"); }));
    }

    GridFixture f;
    std::vector<std::string> events;
    std::vector<Engine::Subscription> subs;
};

TEST_F(GridSpacerTest, BuyingTakesThePriceAndFillsTheLowestFreeSlot) {
    GridSpacer& grid = f.BuildGrid(f.stats);
    Record(grid);
    // An item costs 200, so 400 pays for exactly two.
    f.stats.score = 400;
    grid.BuyFood();
    grid.BuyDrink();
    EXPECT_EQ(f.stats.score, 0) << "exactly the price is enough";
    ASSERT_NE(f.ItemIn(0), nullptr);
    EXPECT_EQ(f.ItemIn(0)->type, FoodType::SOLID);
    EXPECT_EQ(f.ItemIn(1)->type, FoodType::DRINK);
    EXPECT_EQ(f.ItemIn(1)->level, 0);
    EXPECT_EQ(f.stats.inventory[1], (Item{FoodType::DRINK, 0}));
    // The order matters to listeners: the price is taken first, then the slot is filled, and
    // onPurchase comes last, when both are done.
    EXPECT_EQ(events, (std::vector<std::string>{"onScoreUpdate", "onSetSlot", "onPurchase",
                                                "onScoreUpdate", "onSetSlot", "onPurchase"}));
    EXPECT_EQ(f.haptics->Lengths(), (std::vector<std::int64_t>{75, 75}));

    f.Slot(0).SetSlotItem(nullptr);
    f.stats.score = 200;
    grid.BuyDrink();
    EXPECT_EQ(f.ItemIn(0)->type, FoodType::DRINK) << "the emptied slot 0 comes first";
}

TEST_F(GridSpacerTest, FailedPurchasesChangeNothing) {
    GridSpacer& grid = f.BuildGrid(f.stats, 2);
    Record(grid);
    // One short of the price of 200.
    f.stats.score = 199;
    grid.BuyFood();
    EXPECT_EQ(events, std::vector<std::string>{"onNoMoney"});
    EXPECT_EQ(f.stats.score, 199);
    EXPECT_EQ(f.ItemIn(0), nullptr);

    f.stats.score = 1000;
    grid.BuyFood();
    grid.BuyFood();
    events.clear();
    grid.BuyFood();  // the grid is full: the money stays
    EXPECT_EQ(events, std::vector<std::string>{"onNoSpace"});
    // 1000 less two purchases of 200; the third, refused one takes nothing.
    EXPECT_EQ(f.stats.score, 600);
    f.stats.score = 10;
    events.clear();
    grid.BuyFood();
    EXPECT_EQ(events, std::vector<std::string>{"onNoMoney"}) << "lack of money is told first";
}

TEST_F(GridSpacerTest, LayoutPlacesRowsAlongXAndScalesSlots) {
    GridSpacer& grid = f.BuildGrid(f.stats);
    // With four columns, index 5 is column 1 of row 1 and index 15 is column 3 of row 3. The
    // column gives x, the row gives z, and y is one step up for every slot.
    EXPECT_EQ(grid.slotList[5]->LocalPosition(), glm::vec3(1, 1, 1));
    EXPECT_EQ(grid.slotList[15]->LocalPosition(), glm::vec3(3, 1, 3));
    grid.spacing = {1.5f, 0.5f, 2.0f};
    grid.scaling = 2.0f;
    grid.OnEdited();
    // Index 6 is column 2, row 1. Each step is multiplied by scaling and spacing: x is 2 * 2 * 1.5
    // = 6, y is 1 * 2 * 0.5 = 1 and z is 1 * 2 * 2 = 4.
    EXPECT_EQ(grid.slotList[6]->LocalPosition(), glm::vec3(4 * 1.5f, 2 * 0.5f, 2 * 2.0f));
    EXPECT_EQ(grid.slotList[6]->LocalScale(), glm::vec3(2.0f));
    grid.columns = 0;
    EXPECT_THROW(grid.SetPositions(), std::invalid_argument);
}

TEST_F(GridSpacerTest, TheGridIsRebuiltFromTheSavedInventory) {
    f.stats.version = 3;
    f.stats.inventory[3] = {FoodType::SOLID, 4};
    f.stats.inventory[7] = {static_cast<FoodType>(9), 1};  // neither EMPTY nor SOLID: a drink
    f.stats.inventory[9] = {FoodType::DRINK, 40};          // above the highest level
    f.stats.Save();

    PlayerStats loaded;
    loaded.name = f.stats.name;
    loaded.version = 3;
    int setSlots = 0;
    // Must subscribe before BuildGrid, because the slots are refilled, and onSetSlot raised,
    // during the build.
    Engine::Subscription counting = loaded.onSetSlot.AddListener([&] { ++setSlots; });
    f.BuildGrid(loaded);

    EXPECT_EQ(setSlots, 3);
    EXPECT_EQ(f.haptics->Lengths().size(), 3u);
    for (int i = 0; i < 16; ++i) {
        const bool filled = i == 3 || i == 7 || i == 9;
        EXPECT_EQ(f.ItemIn(i) != nullptr, filled) << "slot " << i;
    }
    EXPECT_EQ(f.ItemIn(3)->type, FoodType::SOLID);
    EXPECT_EQ(f.ItemIn(3)->level, 4);
    EXPECT_EQ(f.ItemIn(7)->type, FoodType::DRINK);
    EXPECT_EQ(f.ItemIn(9)->level, GridFixture::kLevels - 1);
    // The lowered level is written back to the inventory too, so the stats and the visible item
    // agree.
    EXPECT_EQ(loaded.inventory[9], (Item{FoodType::DRINK, GridFixture::kLevels - 1}));
    EXPECT_TRUE(f.ItemIn(3)->levelList[4]->ActiveSelf());
    EXPECT_FALSE(f.ItemIn(3)->levelList[0]->ActiveSelf());
    // An item hangs under the same parent as its slot, not under the slot itself.
    EXPECT_EQ(f.ItemIn(3)->GetTransform().Parent(), f.Slot(3).GetTransform().Parent());
    EXPECT_FALSE(loaded.emptySave);
}

// What the grid cannot show as saved is mended when it is rebuilt; the save as it was is kept
// aside before the mended one replaces it, and the repair is said.
TEST_F(GridSpacerTest, ASavedInventoryTheGridMendsIsKeptAsItWas) {
    f.stats.inventory[2] = {static_cast<FoodType>(99), 1};
    f.stats.inventory[4] = {static_cast<FoodType>(-1), 1};
    f.stats.inventory[6] = {FoodType::SOLID, INT32_MAX};
    f.stats.inventory[8] = {FoodType::SOLID, 2};
    f.stats.Save();
    const std::string file = SaveObject::FilePath(f.stats.name);
    // Read before anything is loaded, so the kept copy can be compared byte for byte with the file
    // as first saved.
    const std::string before = Veltro::SaveSystem::ReadWholeFile(file);

    Engine::LogCapture log;
    PlayerStats loaded;
    loaded.name = f.stats.name;
    f.BuildGrid(loaded);
    loaded.Save();

    EXPECT_EQ(Veltro::SaveSystem::ReadWholeFile(file + ".repaired"), before);
    EXPECT_NE(Veltro::SaveSystem::ReadWholeFile(file), before);
    for (const std::string said :
         {"slot 2: food type 99", "slot 4: food type -1", "slot 6: level 2147483647, shown as 9"})
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, said)) << said;
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "slot 8"))
        << "a sound entry is not mended";
}

TEST_F(GridSpacerTest, AnInventoryShownAsSavedIsNotCopied) {
    f.stats.inventory[8] = {FoodType::SOLID, 2};
    f.stats.Save();
    PlayerStats loaded;
    loaded.name = f.stats.name;
    f.BuildGrid(loaded);
    // The copy is looked for only after a save, since the test above finds it after that same
    // step.
    loaded.Save();
    EXPECT_FALSE(std::filesystem::exists(SaveObject::FilePath(f.stats.name) + ".repaired"));
}

}  // namespace
}  // namespace Game
