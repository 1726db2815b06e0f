/*
 * Pins down how an inventory slot holds an item and an amount, when its callbacks run and which
 * definitions it lets in. Slots are tried both alone and inside the fixture's shop, since finding
 * a definition needs a database that a slot standing alone does not have. A log turns callbacks
 * into lines of text, so their order and the values seen are compared together.
 */
#include "toolkit/inventory/inventory_slot.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "tests/toolkit/inventory/inventory_fixture.h"

namespace {

using namespace InventoryTest;

TEST(InventorySlot, StartsEmptyAndTakesTheItemItIsMadeWith) {
    const InventorySlot empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(Show(empty), (Shown{"", -1, 0}));
    EXPECT_TRUE(empty.AllowedItems.empty());

    Shop shop;
    const InventorySlot held(shop.apple.CreateItem(), 4);
    EXPECT_EQ(Show(held), (Shown{"Apple", 0, 4}));
}

TEST(InventorySlot, UpdateSlotTellsBeforeAndAfterTheChange) {
    Shop shop;
    InventorySlot slot;
    CallbackLog log;
    log.Watch(slot, "s");
    slot.UpdateSlot(shop.sword.CreateItem(), 1);
    slot.RemoveItem();
    // Each line holds the id and amount at the moment of the call. RemoveItem raises the same pair
    // as UpdateSlot, so the second "before" still shows the sword.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"before s -1 0", "after s 1 1", "before s 1 1",
                                                   "after s -1 0"}));
}

TEST(InventorySlot, AddAmountGrowsTheAmountBeforeTellingAnyone) {
    Shop shop;
    InventorySlot slot(shop.apple.CreateItem(), 2);
    CallbackLog log;
    log.Watch(slot, "s");
    slot.AddAmount(3);
    EXPECT_EQ(slot.amount, 5);
    // Both lines show 2 + 3 = 5, so a "before" listener cannot read the old amount here, unlike
    // with UpdateSlot.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"before s 0 5", "after s 0 5"}));
}

TEST(InventorySlot, AddAmountWrapsAtThirtyTwoBits) {
    Shop shop;
    InventorySlot slot(shop.apple.CreateItem(), 2147483647);
    slot.AddAmount(1);
    // The lowest 32-bit value is spelled as a subtraction because 2147483648 does not fit an int
    // literal.
    EXPECT_EQ(slot.amount, -2147483647 - 1);
}

TEST(InventorySlot, UpdateSlotWithNoItemLeavesTheSlotEmpty) {
    InventorySlot slot;
    slot.UpdateSlot(nullptr, 3);
    // A null argument must not end up in the slot, so code that reads slot.item still finds an
    // object.
    ASSERT_NE(slot.item, nullptr);
    EXPECT_TRUE(slot.IsEmpty());
}

TEST(InventorySlot, GetItemObjectLooksTheItemUpInTheDatabase) {
    Shop shop;
    InventorySlot& slot = shop.Slot(0);
    EXPECT_EQ(slot.GetItemObject(), nullptr);
    slot.UpdateSlot(shop.potion.CreateItem(), 1);
    EXPECT_EQ(slot.GetItemObject(), &shop.potion);
}

TEST(InventorySlot, GetItemObjectFailsClearlyWithoutADatabaseOrForAnUnknownId) {
    Shop shop;
    InventorySlot loose(shop.apple.CreateItem(), 1);
    EXPECT_THROW(loose.GetItemObject(), Engine::MissingReferenceError);

    InventorySlot& unknown = shop.Slot(0);
    // No definition in the shop's database has id 3, so the lookup fails by range and not by a
    // missing reference.
    unknown.UpdateSlot(std::make_shared<Item>(Item{"Ghost", 3}), 1);
    EXPECT_THROW(unknown.GetItemObject(), std::out_of_range);
}

struct PlaceCase {
    const char* what;
    std::vector<ItemType> allowed;
    // The definition is picked by a function because each case builds its own Shop, whose
    // addresses are not known when the table is made.
    const ItemObject* (*pick)(const Shop&);
    bool expected;
};

const PlaceCase kPlaceCases[] = {
    {"no restriction takes anything", {}, [](const Shop& s) { return &s.sword; }, true},
    {"food slot takes food", {ItemType::Food}, [](const Shop& s) { return &s.apple; }, true},
    {"food slot refuses a monster",
     {ItemType::Food},
     [](const Shop& s) { return &s.sword; },
     false},
    {"food slot takes no definition",
     {ItemType::Food},
     [](const Shop&) { return static_cast<const ItemObject*>(nullptr); },
     true},
    {"any listed kind is taken",
     {ItemType::Monster, ItemType::HealthPotion},
     [](const Shop& s) { return &s.potion; },
     true},
    {"kinds not listed are refused",
     {ItemType::Monster, ItemType::HealthPotion},
     [](const Shop& s) { return &s.apple; },
     false},
};

TEST(InventorySlot, CanPlaceInSlotFollowsTheAllowedKinds) {
    for (const PlaceCase& c : kPlaceCases) {
        Shop shop;
        InventorySlot slot;
        slot.AllowedItems = c.allowed;
        EXPECT_EQ(slot.CanPlaceInSlot(c.pick(shop)), c.expected) << c.what;
    }
}

TEST(InventorySlot, CanPlaceInSlotTakesADefinitionNotYetInADatabase) {
    ItemObject loose;
    loose.type = ItemType::Monster;
    InventorySlot slot;
    slot.AllowedItems = {ItemType::Food};
    // A Monster would be refused by a Food slot, but a definition still at id -1 skips the
    // restriction.
    EXPECT_TRUE(slot.CanPlaceInSlot(&loose));
}

}  // namespace
