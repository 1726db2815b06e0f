#include "game/grid/slot_detector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "support/grid_fixture.h"

namespace Game {
namespace {

using TestSupport::GridFixture;
using Item = PlayerStats::ItemData;

class SlotDetectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid = &f.BuildGrid(f.stats, 4);
        f.stats.score = 100000;
    }
    // Item events of the stats and of every slot, in the order raised.
    void Record() {
        subs.push_back(
            f.stats.onSetSlot.AddListener([this] { events.push_back("stats.onSetSlot"); }));
        subs.push_back(f.stats.onMerge.AddListener([this] { events.push_back("stats.onMerge"); }));
        for (int i = 0; i < 4; ++i) {
            const std::string slot = "slot" + std::to_string(i);
            subs.push_back(
                f.Slot(i).onItem.AddListener([=, this] { events.push_back(slot + ".onItem"); }));
            subs.push_back(
                f.Slot(i).onMerge.AddListener([=, this] { events.push_back(slot + ".onMerge"); }));
        }
        f.haptics->Clear();
    }
    // Takes the item out of slot `from` and gives it to slot `to`, as a drag does.
    void Move(int from, int to) { f.Slot(to).SetSlotItem(f.Slot(from).GetSlotItem()); }

    GridFixture f;
    GridSpacer* grid = nullptr;
    std::vector<std::string> events;
    std::vector<Engine::Subscription> subs;
};

TEST_F(SlotDetectorTest, EqualItemsMergeInTheTargetSlot) {
    grid->BuyFood();
    grid->BuyFood();
    f.stats.InitValue();
    const int energyBefore = f.stats.value;
    Engine::Ref<Engine::SceneObject> arriving(f.ItemIn(0)->Object());
    Record();
    Move(0, 1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"stats.onSetSlot", "stats.onMerge", "slot1.onMerge"}));
    EXPECT_EQ(f.haptics->Lengths(), std::vector<std::int64_t>{75});
    EXPECT_EQ(f.ItemIn(1)->level, 1);
    EXPECT_TRUE(f.ItemIn(1)->levelList[1]->ActiveSelf());
    EXPECT_FALSE(f.ItemIn(1)->levelList[0]->ActiveSelf());
    EXPECT_EQ(f.stats.inventory[1], (Item{FoodType::SOLID, 1}));
    EXPECT_EQ(f.stats.inventory[0].type, FoodType::EMPTY);
    EXPECT_TRUE(f.Slot(0).IsEmpty());
    f.world.Step();
    EXPECT_FALSE(arriving) << "the arriving item is destroyed";
    f.stats.InitValue();
    EXPECT_EQ(f.stats.value, energyBefore) << "a merge keeps the grid's worth";
}

// An item handed straight from its slot to an equal one, never taken out first: its own slot
// must let go of it, or its inventory entry would keep an item that no longer exists (worth
// counted twice, and a copy on reload).
TEST_F(SlotDetectorTest, AMergedItemStillHeldByItsOwnSlotLeavesThatSlotEmpty) {
    grid->BuyFood();
    grid->BuyFood();
    f.Slot(1).SetSlotItem(f.ItemIn(0));
    EXPECT_TRUE(f.Slot(0).IsEmpty());
    EXPECT_EQ(f.stats.inventory[0].type, FoodType::EMPTY);
    EXPECT_EQ(f.stats.inventory[1], (Item{FoodType::SOLID, 1}));
    f.stats.InitValue();
    EXPECT_EQ(f.stats.value, 2);
}

TEST_F(SlotDetectorTest, UnequalItemsGoBackToTheirOwnSlot) {
    struct Case {
        const char* name;
        FoodType a, b;
        int levelA, levelB;
    };
    const Case cases[] = {
        {"food onto a drink", FoodType::SOLID, FoodType::DRINK, 0, 0},
        {"different levels", FoodType::SOLID, FoodType::SOLID, 0, 1},
        {"both at the highest level", FoodType::DRINK, FoodType::DRINK, GridFixture::kLevels - 1,
         GridFixture::kLevels - 1},
    };
    for (const Case& c : cases) {
        f.Slot(0).SetSlotItem(&f.NewItem(c.a, c.levelA));
        f.Slot(1).SetSlotItem(&f.NewItem(c.b, c.levelB));
        SlotItem* moved = f.ItemIn(0);
        SlotItem* target = f.ItemIn(1);
        Record();
        Move(0, 1);
        EXPECT_EQ(f.ItemIn(0), moved) << c.name;
        EXPECT_EQ(f.ItemIn(1), target) << c.name;
        EXPECT_EQ(target->level, c.levelB) << c.name;
        EXPECT_EQ(events, (std::vector<std::string>{"stats.onSetSlot", "slot0.onItem"})) << c.name;
        EXPECT_EQ(f.haptics->Lengths(), std::vector<std::int64_t>{75}) << c.name;
        EXPECT_EQ(f.stats.inventory[0], (Item{c.a, c.levelA})) << c.name;
        events.clear();
        subs.clear();
        f.Slot(0).SetSlotItem(nullptr);
        f.Slot(1).SetSlotItem(nullptr);
    }
}

// Every item out of the grid keeps a slot: a purchase never takes a held item's slot, so the
// grid never holds more items than slots and a returning item always finds one.
TEST_F(SlotDetectorTest, AHeldItemsSlotIsKeptForItAndItAlwaysFindsASlot) {
    grid->BuyFood();   // slot 0: food 0
    grid->BuyDrink();  // slot 1: drink 0
    SlotItem* held = f.Slot(0).GetSlotItem();
    EXPECT_FALSE(f.Slot(0).IsFree());
    grid->BuyDrink();  // slot 2, not the held food's
    grid->BuyFood();   // slot 3: every slot is full or kept
    const std::int32_t money = f.stats.score;
    int noSpace = 0;
    const Engine::Subscription full = grid->onNoSpace.AddListener([&noSpace] { ++noSpace; });
    grid->BuyDrink();
    EXPECT_EQ(noSpace, 1);
    EXPECT_EQ(f.stats.score, money) << "a full grid costs nothing";
    EXPECT_TRUE(f.Slot(0).IsEmpty());
    f.Slot(1).SetSlotItem(held);  // not equal to the drink there: it goes home
    EXPECT_EQ(f.ItemIn(0), held);
    EXPECT_EQ(f.stats.inventory[0], (Item{FoodType::SOLID, 0}));

    // Its slot filled meanwhile by a move: the first free slot takes it.
    held = f.Slot(0).GetSlotItem();
    Move(2, 0);
    f.Slot(1).SetSlotItem(held);
    EXPECT_EQ(f.ItemIn(2), held);
    EXPECT_EQ(held->slot.TryGet(), &f.Slot(2));
    EXPECT_EQ(f.stats.inventory[2], (Item{FoodType::SOLID, 0}));
    EXPECT_EQ(f.stats.inventory[0], (Item{FoodType::DRINK, 0}));
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(f.ItemIn(i), nullptr) << "slot " << i;
}

TEST_F(SlotDetectorTest, ClearingAndReturningItems) {
    grid->BuyFood();
    SlotItem* item = f.ItemIn(0);
    Record();
    f.Slot(0).SetSlotItem(nullptr);
    EXPECT_TRUE(f.Slot(0).IsEmpty());
    EXPECT_EQ(f.stats.inventory[0].type, FoodType::EMPTY);
    EXPECT_TRUE(item->Object().ActiveSelf()) << "the item's object is left alone";
    EXPECT_TRUE(events.empty());

    f.Slot(0).SetSlotItem(item);  // back to the slot it came from
    EXPECT_EQ(f.ItemIn(0), item);
    EXPECT_EQ(events, (std::vector<std::string>{"stats.onSetSlot", "slot0.onItem"}));
    EXPECT_EQ(item->GetTransform().LocalPosition(), item->localPos);
    EXPECT_EQ(item->GetTransform().LocalScale(), glm::vec3(1.0f));

    f.Slot(0).SetSlotItem(item);  // an item already in its slot stays as it is
    EXPECT_EQ(item->level, 0);
    EXPECT_EQ(f.ItemIn(0), item);
}

TEST_F(SlotDetectorTest, LevelsAndVisuals) {
    SlotItem& item = f.NewItem(FoodType::SOLID, 0);
    item.SetLevel(99);
    EXPECT_EQ(item.level, GridFixture::kLevels - 1);
    EXPECT_TRUE(item.levelList.back()->ActiveSelf());
    EXPECT_FALSE(item.CanUpgrade());

    SlotItem& bare = f.world.Scene().CreateObject("bare").AddComponent<SlotItem>();
    bare.Upgrade();
    EXPECT_EQ(bare.level, 0) << "no visuals: no upgrade";
    EXPECT_THROW(bare.SetLevel(1), std::out_of_range);
}

}  // namespace
}  // namespace Game
