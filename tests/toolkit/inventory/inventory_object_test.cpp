/*
 * Checks how an inventory behaves in memory: adding and stacking, refusing, swapping, clearing and
 * finding items. Each fixture test starts from a fresh Shop with 24 empty slots. Contents go in
 * through AddItem(), or straight into a chosen slot through UpdateSlot() when the position
 * matters, and snapshots are compared afterwards. Callback logs are attached after the setup, so
 * they hold only what the operation under test caused.
 */
#include "toolkit/inventory/inventory_object.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "tests/toolkit/inventory/inventory_fixture.h"

namespace {

using namespace InventoryTest;

class InventoryObjectTest : public ::testing::Test {
protected:
    Shop shop;
    InventoryObject& bag = shop.inventory;

    // Writes to the slots directly, since AddItem() would pile a stackable item into one slot.
    // Each slot gets its own Item with amount 1.
    void FillAllWith(const ItemObject& item) {
        for (InventorySlot& slot : bag.GetSlots()) {
            slot.UpdateSlot(item.CreateItem(), 1);
        }
    }
};

TEST_F(InventoryObjectTest, StartsWithTwentyFourEmptySlots) {
    EXPECT_EQ(bag.GetSlots().size(), 24u);
    EXPECT_EQ(bag.EmptySlotCount(), 24);
    // The first empty slot in order is the one returned.
    EXPECT_EQ(bag.GetEmptySlot(), &shop.Slot(0));
    EXPECT_FALSE(bag.IsItemInInventory(shop.apple));
}

TEST_F(InventoryObjectTest, AddingAHeldStackableItemGrowsItsStack) {
    ASSERT_TRUE(bag.AddItem(shop.apple.CreateItem(), 2));
    ASSERT_TRUE(bag.AddItem(shop.apple.CreateItem(), 3));
    // 2 + 3 = 5 in a single slot, which leaves 23 of the 24 empty.
    EXPECT_EQ(Show(shop.Slot(0)), (Shown{"Apple", 0, 5}));
    EXPECT_EQ(bag.EmptySlotCount(), 23);
    EXPECT_TRUE(bag.IsItemInInventory(shop.apple));
    // The search uses a newly created Item, so the match cannot depend on the pointer.
    EXPECT_EQ(bag.FindItemOnInventory(*shop.apple.CreateItem()), &shop.Slot(0));
}

TEST_F(InventoryObjectTest, AddingANonStackableItemTwiceFillsTwoSlots) {
    const ItemPtr sword = shop.sword.CreateItem();
    ASSERT_TRUE(bag.AddItem(sword, 1));
    ASSERT_TRUE(bag.AddItem(sword, 1));
    EXPECT_EQ(Show(shop.Slot(0)), (Shown{"Sword", 1, 1}));
    EXPECT_EQ(Show(shop.Slot(1)), (Shown{"Sword", 1, 1}));
    // Both slots point to the same Item; adding does not copy it.
    EXPECT_EQ(shop.Slot(0).item, shop.Slot(1).item);
    EXPECT_EQ(bag.EmptySlotCount(), 22);
}

TEST_F(InventoryObjectTest, AFullInventoryRefusesEvenAnItemThatWouldStack) {
    FillAllWith(shop.apple);
    const std::vector<Shown> before = ShowAll(bag);
    // Slot 0 holds an apple that could grow, yet the answer is false: lack of an empty slot is
    // decisive before stacking is considered.
    EXPECT_FALSE(bag.AddItem(shop.apple.CreateItem(), 1));
    EXPECT_EQ(ShowAll(bag), before);
}

TEST_F(InventoryObjectTest, AddingAnItemTheDatabaseLacksFailsAndChangesNothing) {
    ASSERT_TRUE(bag.AddItem(shop.apple.CreateItem(), 1));
    const std::vector<Shown> before = ShowAll(bag);
    // The database knows ids 0 to 2, so id 7 has no definition.
    EXPECT_THROW(bag.AddItem(std::make_shared<Item>(Item{"Ghost", 7}), 1), std::out_of_range);
    EXPECT_THROW(bag.AddItem(std::make_shared<Item>(), 1), std::out_of_range);
    EXPECT_THROW(bag.AddItem(nullptr, 1), Engine::MissingReferenceError);
    bag.database = nullptr;
    // Even an apple, which is already held and would stack, cannot be added without the
    // inventory's database.
    EXPECT_THROW(bag.AddItem(shop.apple.CreateItem(), 1), Engine::MissingReferenceError);
    EXPECT_EQ(ShowAll(bag), before);
}

TEST_F(InventoryObjectTest, SwapExchangesItemsAndAmounts) {
    shop.Slot(0).UpdateSlot(shop.apple.CreateItem(), 4);
    shop.Slot(5).UpdateSlot(shop.sword.CreateItem(), 1);
    CallbackLog log;
    log.Watch(shop.Slot(0), "a");
    log.Watch(shop.Slot(5), "b");
    bag.SwapItems(shop.Slot(0), shop.Slot(5));
    EXPECT_EQ(Show(shop.Slot(0)), (Shown{"Sword", 1, 1}));
    EXPECT_EQ(Show(shop.Slot(5)), (Shown{"Apple", 0, 4}));
    // The second slot is written first. Each "before" line shows the old contents and each "after"
    // line the new ones, so between the two writes both slots hold the four apples.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"before b 1 1", "after b 0 4", "before a 0 4",
                                                   "after a 1 1"}));
}

TEST_F(InventoryObjectTest, SwappingASlotWithItselfDoesNothing) {
    shop.Slot(2).UpdateSlot(shop.potion.CreateItem(), 3);
    CallbackLog log;
    log.Watch(shop.Slot(2), "s");
    bag.SwapItems(shop.Slot(2), shop.Slot(2));
    EXPECT_EQ(Show(shop.Slot(2)), (Shown{"Potion", 2, 3}));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(InventoryObjectTest, AFoodSlotRefusesAMonsterAndTakesAnEmptySlotsContents) {
    // Only slot 0 is restricted. The slot on the other side accepts what it is given, so a refusal
    // comes from slot 0 alone.
    shop.Slot(0).AllowedItems = {ItemType::Food};
    struct Case {
        const char* what;
        const ItemObject* other;
        bool swaps;
    };
    const Case cases[] = {{"a monster", &shop.sword, false},
                          {"an empty slot", nullptr, true},
                          {"more food", &shop.apple, true}};
    for (const Case& c : cases) {
        // Both slots are refilled in each round, because a swap in the round before has moved
        // their contents.
        shop.Slot(0).UpdateSlot(shop.apple.CreateItem(), 2);
        InventorySlot& other = shop.Slot(9);
        // A null definition in the table stands for an empty slot, written as an empty item with
        // amount 0.
        other.UpdateSlot(c.other ? c.other->CreateItem() : MakeEmptyItem(), c.other ? 1 : 0);
        const Shown otherBefore = Show(other);
        bag.SwapItems(other, shop.Slot(0));
        if (c.swaps) {
            EXPECT_EQ(Show(shop.Slot(0)), otherBefore) << c.what;
            EXPECT_EQ(Show(other), (Shown{"Apple", 0, 2})) << c.what;
        } else {
            EXPECT_EQ(Show(shop.Slot(0)), (Shown{"Apple", 0, 2})) << c.what;
            EXPECT_EQ(Show(other), otherBefore) << c.what;
        }
    }
}

TEST_F(InventoryObjectTest, SwappingHeldItemsNeedsTheSlotsDatabase) {
    shop.Slot(0).UpdateSlot(shop.apple.CreateItem(), 1);
    shop.Slot(1).UpdateSlot(shop.sword.CreateItem(), 1);
    // Only one of the two slots lacks its database, and that is enough to stop the swap before
    // slot 0 is written.
    shop.Slot(1).database = nullptr;
    EXPECT_THROW(bag.SwapItems(shop.Slot(0), shop.Slot(1)), Engine::MissingReferenceError);
    EXPECT_EQ(Show(shop.Slot(0)), (Shown{"Apple", 0, 1}));
}

TEST_F(InventoryObjectTest, ClearEmptiesEverySlotWithoutCallbacks) {
    bag.AddItem(shop.apple.CreateItem(), 3);
    bag.AddItem(shop.sword.CreateItem(), 1);
    shop.Slot(0).AllowedItems = {ItemType::Food};
    CallbackLog log;
    for (std::size_t i = 0; i < bag.GetSlots().size(); ++i) {
        log.Watch(shop.Slot(i), std::to_string(i));
    }
    bag.Clear();
    EXPECT_EQ(bag.EmptySlotCount(), 24);
    EXPECT_EQ(Show(shop.Slot(0)), (Shown{"", -1, 0}));
    // Restrictions belong to the slot and not to its contents, so clearing keeps them.
    EXPECT_EQ(shop.Slot(0).AllowedItems, std::vector<ItemType>{ItemType::Food});
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(InventoryObjectTest, ContainsItemMatchesById) {
    // An inventory of its own, with no database set up: matching by id does not need one.
    Inventory inventory;
    inventory.Slots[3].UpdateSlot(shop.potion.CreateItem(), 1);
    EXPECT_TRUE(inventory.ContainsItem(shop.potion));
    EXPECT_TRUE(inventory.ContainsItem(2));
    EXPECT_FALSE(inventory.ContainsItem(shop.apple));
    // Id 0 is not found although the other slots are empty, so an empty slot does not pass for
    // item 0.
    EXPECT_FALSE(inventory.ContainsItem(0));
}

}  // namespace
