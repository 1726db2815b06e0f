/*
 * Checks that an inventory survives the way to disk and back, and that a file it cannot accept
 * leaves it untouched. Some tests use Save() and Load() as a pair; others decode the saved file
 * into a tree of records, or load golden files and trees built by hand. The fixture redirects the
 * data folder, so files written here stay within the test. Helpers further down assemble single
 * records, and a table of bad files uses them to break one thing at a time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tests/toolkit/inventory/inventory_fixture.h"
#include "tests/toolkit/save/nrbf/test_records.h"
#include "toolkit/inventory/inventory_file.h"
#include "toolkit/save/atomic_file.h"
#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/nrbf/reader.h"
#include "toolkit/save/nrbf/writer.h"

namespace {

using namespace InventoryTest;
namespace Nrbf = Veltro::SaveSystem::Nrbf;
using Nrbf::Value;

class InventorySaveTest : public ::testing::Test {
protected:
    // Declared before the shop, so the redirected folder is in place before an inventory exists
    // and outlives it.
    ScopedDataFolder folder;
    Shop shop;
    InventoryObject& bag = shop.inventory;

    std::filesystem::path File() const { return bag.FilePath(); }

    // Stores raw bytes at the inventory's own path, past its encoder, so a test can supply content
    // that Save() would not produce.
    void WriteFile(const std::string& bytes) const {
        Veltro::SaveSystem::WriteFileAtomically(File(), std::as_bytes(std::span(bytes)));
    }
    void WriteModel(const Value& root) const {
        Veltro::SaveSystem::WriteFileAtomically(File(), Nrbf::WriteStream(root));
    }
    // Fills slots 0 and 1 through AddItem() and slot 7 directly. The gap from 2 to 6 makes a load
    // that loses positions visible.
    void Stock() {
        bag.AddItem(shop.apple.CreateItem(), 6);
        bag.AddItem(shop.sword.CreateItem(), 1);
        shop.Slot(7).UpdateSlot(shop.potion.CreateItem(), 2);
    }
};

TEST_F(InventorySaveTest, TheFileSitsAtTheDataFolderFollowedBySavePath) {
    bag.Save();
    // savePath starts with a slash, and joining it as an absolute path would drop the folder; the
    // file is expected inside the data folder.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "bag.inventory"));
}

TEST_F(InventorySaveTest, SaveClearLoadRestoresItemsAndAmounts) {
    Stock();
    const std::vector<Shown> saved = ShowAll(bag);
    bag.Save();
    // Emptied in between, so that a Load() that did nothing could not pass.
    bag.Clear();
    ASSERT_EQ(bag.EmptySlotCount(), 24);
    bag.Load();
    EXPECT_EQ(ShowAll(bag), saved);
}

TEST_F(InventorySaveTest, AnItemHeldByTwoSlotsIsStoredOnceAndComesBackShared) {
    const ItemPtr sword = shop.sword.CreateItem();
    bag.AddItem(sword, 1);
    bag.AddItem(sword, 1);
    bag.Save();

    const Value root = Nrbf::ReadStream(Veltro::SaveSystem::ReadWholeFile(File()));
    const auto& slots = root.AsClass().Member("Slots").AsArray();
    // Compares the identity of the decoded records: both slots must refer to one stored item, not
    // to two equal ones.
    EXPECT_EQ(slots.At(0).AsClass().Member("item").ClassRef(),
              slots.At(1).AsClass().Member("item").ClassRef());

    bag.Clear();
    bag.Load();
    EXPECT_EQ(Show(shop.Slot(1)), (Shown{"Sword", 1, 1}));
    EXPECT_EQ(shop.Slot(0).item, shop.Slot(1).item);
    // Sharing applies only to items that were shared when saved; two empty slots get separate
    // empty items.
    EXPECT_NE(shop.Slot(2).item, shop.Slot(3).item);
}

TEST_F(InventorySaveTest, TheFileHoldsTheSlotRestrictionsAsItemTypes) {
    shop.Slot(0).AllowedItems = {ItemType::Food, ItemType::Default};
    bag.Save();
    const Value root = Nrbf::ReadStream(Veltro::SaveSystem::ReadWholeFile(File()));
    const auto& slot = root.AsClass().Member("Slots").AsArray().At(0).AsClass();
    EXPECT_EQ(root.AsClass().Name(), kInventoryTypeName);
    EXPECT_EQ(slot.Name(), kSlotTypeName);
    const auto& allowed = slot.Member("AllowedItems").AsArray();
    ASSERT_EQ(allowed.Size(), 2u);
    EXPECT_EQ(allowed.At(0).AsClass().Name(), kItemTypeEnumName);
    // An enum value is stored as a record with one value__ member, and ItemType::Default is the
    // number 4 there.
    EXPECT_EQ(allowed.At(1).AsClass().Member("value__").AsInt32(), 4);
}

TEST_F(InventorySaveTest, LoadTellsEverySlotBeforeAndAfter) {
    Stock();
    bag.Save();
    CallbackLog log;
    for (std::size_t i = 0; i < bag.GetSlots().size(); ++i) {
        log.Watch(shop.Slot(i), std::to_string(i));
    }
    bag.Load();
    // 24 slots with one call before and one after each make 48 lines, in slot order.
    ASSERT_EQ(log.lines.size(), 48u);
    // The file holds what the slots already contain, so the lines before and after show the same
    // six apples.
    EXPECT_EQ(log.lines[0], "before 0 0 6");
    EXPECT_EQ(log.lines[1], "after 0 0 6");
    EXPECT_EQ(log.lines[47], "after 23 -1 0");
}

TEST_F(InventorySaveTest, LoadingWithoutAFileKeepsTheContents) {
    Stock();
    const std::vector<Shown> before = ShowAll(bag);
    EXPECT_NO_THROW(bag.Load());
    EXPECT_EQ(ShowAll(bag), before);
}

TEST_F(InventorySaveTest, LoadKeepsTheAssetsRestrictions) {
    shop.Slot(0).AllowedItems = {ItemType::Food};
    bag.Save();
    // The file says Food and the slot now says Monster; the slot's own setting wins, because
    // Load() takes items and amounts only.
    shop.Slot(0).AllowedItems = {ItemType::Monster};
    bag.Load();
    EXPECT_EQ(shop.Slot(0).AllowedItems, std::vector<ItemType>{ItemType::Monster});
}

TEST_F(InventorySaveTest, AFileWithMoreSlotsFillsTheSlotsTheAssetHas) {
    Stock();
    bag.Save();
    // The file keeps 24 slots while the inventory shrinks to 2. The first two are loaded and the
    // potion stored in slot 7 is ignored.
    bag.GetSlots().resize(2);
    bag.Clear();
    bag.Load();
    EXPECT_EQ(ShowAll(bag), (std::vector<Shown>{{"Apple", 0, 6}, {"Sword", 1, 1}}));
}

TEST_F(InventorySaveTest, TheGoldenInventoryLoadsWithOneSharedItem) {
    WriteFile(NrbfTest::ReadGolden("inventory.bin"));
    bag.Load();
    // Name and id both come from the file. The name says Apple, but id 2 is the potion in this
    // database, and the lookup at the end of the test goes by id.
    EXPECT_EQ(Show(shop.Slot(0)), (Shown{"Apple", 2, 5}));
    EXPECT_EQ(Show(shop.Slot(1)), (Shown{"Apple", 2, 1}));
    EXPECT_EQ(shop.Slot(0).item, shop.Slot(1).item);
    EXPECT_EQ(Show(shop.Slot(2)), (Shown{"", -1, 0}));
    for (std::size_t i = 3; i < 24; ++i) {
        EXPECT_EQ(Show(shop.Slot(i)), (Shown{"", -1, 0})) << "slot " << i;
    }
    EXPECT_EQ(bag.EmptySlotCount(), 22);
    EXPECT_EQ(shop.Slot(0).GetItemObject(), &shop.potion);
}

TEST_F(InventorySaveTest, TheGoldenFileWithNullSlotsLoadsThemAsEmptySlots) {
    // Gives slots 1 and 7 contents, so the null slots in the file must overwrite them and not
    // merely be skipped.
    Stock();
    WriteFile(NrbfTest::ReadGolden("extra_inventory_null_slots.bin"));
    bag.Load();
    EXPECT_EQ(Show(shop.Slot(0)), (Shown{"Apple", 2, 5}));
    for (std::size_t i = 1; i < 24; ++i) {
        EXPECT_EQ(Show(shop.Slot(i)), (Shown{"", -1, 0})) << "slot " << i;
    }
}

TEST_F(InventorySaveTest, AWellFormedFileMayNameItemsTheDatabaseLacks) {
    Inventory stored;
    stored.Slots[4].UpdateSlot(std::make_shared<Item>(Item{"Relic", 99}), 1);
    // Loading does not compare ids with the database. An unknown id 99 is accepted here and fails
    // only when the slot looks up its definition.
    WriteModel(EncodeInventory(stored));
    bag.Load();
    EXPECT_EQ(Show(shop.Slot(4)), (Shown{"Relic", 99, 1}));
    EXPECT_THROW(shop.Slot(4).GetItemObject(), std::out_of_range);
}

// An inventory file whose slots are built by `slot` (24 of them unless told).
Value InventoryOf(const std::function<Value()>& slot, std::size_t count = 24) {
    std::vector<Value> slots;
    // With a count of 0 the builder is not called, so an empty std::function may be passed, as the
    // case without slots does.
    for (std::size_t i = 0; i < count; ++i) {
        slots.push_back(slot());
    }
    const auto slotType =
        Nrbf::TypeInfo::Class(std::string(kSlotTypeName), std::string(Nrbf::kGameLibrary));
    return Value::Class(Nrbf::ClassObject::Make(
        std::string(kInventoryTypeName), std::string(Nrbf::kGameLibrary),
        {{"Slots",
          Nrbf::TypeInfo::Class(std::string(kSlotTypeName) + "[]", std::string(Nrbf::kGameLibrary)),
          Value::Array(Nrbf::ArrayObject::Single(slotType, std::move(slots)))}},
        false));
}

// Takes item and amount as whole members, name and type included, so that a case can misname or
// mistype either one and keep the rest valid.
Value SlotWith(Nrbf::ClassObject::NamedMember item, Nrbf::ClassObject::NamedMember amount) {
    return Value::Class(
        Nrbf::ClassObject::Make(std::string(kSlotTypeName), std::string(Nrbf::kGameLibrary),
                                {{"AllowedItems", Nrbf::TypeInfo::Object(), Value::Null()},
                                 std::move(item),
                                 std::move(amount)},
                                false));
}

// The two members are well formed whatever names are passed, so a refusal can only be due to the
// class or library name.
Value ItemOf(std::string typeName, std::string library) {
    return Value::Class(Nrbf::ClassObject::Make(
        std::move(typeName), std::move(library),
        {{"Name", Nrbf::TypeInfo::String(), Value::String("Apple")},
         {"Id", Nrbf::TypeInfo::Primitive(Nrbf::PrimitiveType::Int32), Value::Int32(0)}},
        false));
}

// The declared type is passed apart from the value, so an amount can be text in a stream that is
// still consistent in itself.
Nrbf::ClassObject::NamedMember Amount(Value value, Nrbf::TypeInfo type) {
    return {"amount", std::move(type), std::move(value)};
}

Nrbf::ClassObject::NamedMember ItemMember(Value value) {
    // Declared as a plain object, so the member can hold null or a record of a wrong class.
    return {"item", Nrbf::TypeInfo::Object(), std::move(value)};
}

const auto kInt32 = Nrbf::TypeInfo::Primitive(Nrbf::PrimitiveType::Int32);

struct BadFile {
    const char* what;
    const char* says;  // part of the error's message
    // A function and not finished bytes, so golden files are read and streams encoded while the
    // test runs, not during static initialisation.
    std::function<std::string()> bytes;
};

const BadFile kBadFiles[] = {
    {"fewer slots than the asset", "holds 23 slots, the inventory has 24",
     [] {
         Inventory shortOne;
         shortOne.Slots.resize(23);
         // Nine apples in slot 0 would replace the potions held there, so a load that stopped
         // halfway would show up.
         shortOne.Slots[0].UpdateSlot(std::make_shared<Item>(Item{"Apple", 0}), 9);
         return NrbfTest::AsText(Nrbf::WriteStream(EncodeInventory(shortOne)));
     }},
    {"no slot array", "holds 0 slots",
     [] { return NrbfTest::AsText(Nrbf::WriteStream(InventoryOf({}, 0))); }},
    {"a truncated stream", "",
     [] {
         const std::string golden = NrbfTest::ReadGolden("inventory.bin");
         return golden.substr(0, golden.size() / 2);
     }},
    {"another record", "Game.PlayerStats+SaveData",
     [] { return NrbfTest::ReadGolden("player_stats.bin"); }},
    {"not a stream at all", "", [] { return std::string("inventory"); }},
    {"an amount that is text", "slot 0: expected Int32",
     [] {
         return NrbfTest::AsText(Nrbf::WriteStream(InventoryOf([] {
             // The item is a valid null, so the amount is what must be rejected; the message also
             // has to name the slot.
             return SlotWith(ItemMember(Value::Null()),
                             Amount(Value::String("5"), Nrbf::TypeInfo::String()));
         })));
     }},
    {"a slot without an amount", "no member 'amount'",
     [] {
         return NrbfTest::AsText(Nrbf::WriteStream(InventoryOf([] {
             // A member of the right type under the wrong name must not be taken for the amount.
             return SlotWith(ItemMember(Value::Null()), {"count", kInt32, Value::Int32(1)});
         })));
     }},
    {"an item of another class", "Veltro.InventorySystem.Gem",
     [] {
         return NrbfTest::AsText(Nrbf::WriteStream(InventoryOf([] {
             return SlotWith(
                 ItemMember(ItemOf("Veltro.InventorySystem.Gem", std::string(Nrbf::kGameLibrary))),
                 Amount(Value::Int32(1), kInt32));
         })));
     }},
    {"an item from another library", "Other, Version=1.0",
     [] {
         return NrbfTest::AsText(Nrbf::WriteStream(InventoryOf([] {
             // The class name is right and only the library differs, so both have to be checked.
             return SlotWith(ItemMember(ItemOf(std::string(kItemTypeName), "Other, Version=1.0")),
                             Amount(Value::Int32(1), kInt32));
         })));
     }},
};

TEST_F(InventorySaveTest, ARefusedFileThrowsAndChangesNoSlot) {
    for (const BadFile& bad : kBadFiles) {
        // A new shop for each case keeps one failure from affecting the next. Its inventory has
        // the same savePath as the fixture's, so WriteFile() below writes the file it will load.
        Shop fresh;
        InventoryObject& inventory = fresh.inventory;
        inventory.AddItem(fresh.potion.CreateItem(), 3);
        const std::vector<Shown> before = ShowAll(inventory);
        CallbackLog log;
        for (InventorySlot& slot : inventory.GetSlots()) {
            log.Watch(slot, "s");
        }
        WriteFile(bad.bytes());
        try {
            inventory.Load();
            // Records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << bad.what << ": loaded";
        } catch (const Nrbf::FormatError& error) {
            // An empty text is found in any message, so the cases that leave it empty check only
            // the type of the error.
            EXPECT_NE(std::string(error.what()).find(bad.says), std::string::npos)
                << bad.what << ": " << error.what();
        }
        EXPECT_EQ(ShowAll(inventory), before) << bad.what;
        // No callback at all means that the whole file was checked before the first slot was
        // touched.
        EXPECT_TRUE(log.lines.empty()) << bad.what;
    }
}

TEST_F(InventorySaveTest, ASaveCutShortLeavesThePreviousSave) {
    Stock();
    bag.Save();
    const std::vector<Shown> saved = ShowAll(bag);
    // Cleared first, so if the failing save did reach the file, the load would bring back empty
    // slots and not the stock.
    bag.Clear();
    {
        Veltro::SaveSystem::ScopedWriteFault fault(
            [](std::size_t) { throw std::runtime_error("disk full"); });
        // Save() passes the write error on to its caller.
        EXPECT_THROW(bag.Save(), std::runtime_error);
    }
    // The old file is still complete, because the interrupted write did not replace it.
    bag.Load();
    EXPECT_EQ(ShowAll(bag), saved);
}

}  // namespace
