/*
 * Reads reference streams and checks the object graph that comes out: class names, declared types,
 * values, nulls and which objects are shared. Tests walk down from the root through members and
 * array elements, and keep the root or the dictionary entries in a local while they hold
 * references into them. Sizes are asserted before elements are indexed, so a wrong count ends the
 * test instead of reading past the end. Shared objects are compared by reference, since equal
 * contents would not prove sharing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/toolkit/save/nrbf/test_records.h"
#include "toolkit/save/nrbf/dictionary.h"
#include "toolkit/save/nrbf/reader.h"

namespace {

using namespace Veltro::SaveSystem::Nrbf;
using NrbfTest::ReadGolden;

// The file's bytes are a temporary that is gone on return, so callers rely on the Value not
// pointing into them.
Value Golden(std::string_view name) {
    return ReadStream(ReadGolden(name));
}

// An enum arrives as a class object whose number sits in value__, the field .NET gives every enum.
std::int32_t EnumOf(const Value& value) {
    return value.AsClass().Member("value__").AsInt32();
}

// Returns a reference into the caller's entries, which must outlive it; the loop binds by
// reference for the same reason. A missing key throws, which fails the test with the key in the
// message.
const Value& Entry(const DictionaryEntries& entries, std::string_view key) {
    for (const auto& [name, value] : entries) {
        if (name == key) {
            return value;
        }
    }
    throw std::out_of_range("no key " + std::string(key));
}

TEST(NrbfGolden, PlayerStatsHoldsTheListedInventory) {
    const Value root = Golden("player_stats.bin");
    const ClassObject& stats = root.AsClass();
    EXPECT_EQ(stats.Name(), "Game.PlayerStats+SaveData");
    EXPECT_EQ(stats.Library(), kGameLibrary);
    EXPECT_EQ(stats.Member("score").AsInt32(), 1234);
    EXPECT_EQ(stats.Member("value").AsInt32(), 37);
    EXPECT_EQ(stats.Member("version").AsInt32(), 2);
    const ArrayObject& inventory = stats.Member("inventory").AsArray();
    // The element type carries both the class name and its library, and both have to match.
    EXPECT_EQ(inventory.elementType,
              TypeInfo::Class("Game.PlayerStats+ItemData", std::string(kGameLibrary)));
    ASSERT_EQ(inventory.Size(), 16u);
    for (std::size_t i = 0; i < inventory.Size(); ++i) {
        const ClassObject& item = inventory.At(i).AsClass();
        // Slots 0 and 15 have type 1, slot 5 has type 2 and the others 0. Levels follow a
        // different pattern: 3 in slot 0, 10 in slot 15, and 0 elsewhere, slot 5 included.
        const std::int32_t type = i == 0 || i == 15 ? 1 : i == 5 ? 2 : 0;
        const std::int32_t level = i == 0 ? 3 : i == 15 ? 10 : 0;
        EXPECT_EQ(item.Name(), "Game.PlayerStats+ItemData") << i;
        // Items stored inline in the array count as value types; the boxed structs in save_sav.bin
        // do not.
        EXPECT_TRUE(item.IsValueType()) << i;
        EXPECT_EQ(item.Member("type").AsClass().Name(), "Game.SlotItem+FoodType") << i;
        EXPECT_EQ(EnumOf(item.Member("type")), type) << i;
        EXPECT_EQ(item.Member("level").AsInt32(), level) << i;
    }
}

TEST(NrbfGolden, EmptyAndNullInventoriesDiffer) {
    const Value empty = Golden("player_stats_empty_inventory.bin");
    const Value none = Golden("player_stats_null_inventory.bin");
    for (const Value* root : {&empty, &none}) {
        EXPECT_EQ(root->AsClass().Member("score").AsInt32(), 1234);
        EXPECT_EQ(root->AsClass().Member("value").AsInt32(), 37);
        EXPECT_EQ(root->AsClass().Member("version").AsInt32(), 2);
    }
    EXPECT_EQ(empty.AsClass().Member("inventory").AsArray().Size(), 0u);
    EXPECT_TRUE(none.AsClass().Member("inventory").IsNull());
    // A null has no type of its own, so the declared one is looked up in the class layout. It
    // names the array, hence the trailing brackets.
    const auto declared = none.AsClass().Layout().IndexOf("inventory");
    ASSERT_TRUE(declared);
    EXPECT_EQ(none.AsClass().MemberInfoAt(*declared).type.className, "Game.PlayerStats+ItemData[]");
}

TEST(NrbfGolden, LevelsAndConsent) {
    const Value levels = Golden("levels.bin");
    EXPECT_EQ(levels.AsClass().Name(), "Game.LevelSettings+SaveData");
    EXPECT_EQ(levels.AsClass().Member("level").AsInt32(), 3);
    EXPECT_EQ(levels.AsClass().Member("version").AsInt32(), 2);
    const Value gdpr = Golden("gdpr.bin");
    EXPECT_EQ(gdpr.AsClass().Name(), "Veltro.GUI.GdprControl+GdprSettings");
    EXPECT_TRUE(gdpr.AsClass().Member("accepted").AsBool());
}

TEST(NrbfGolden, SaveFileHoldsNestedDictionariesOfBoxedStructs) {
    const Value root = Golden("save_sav.bin");
    const DictionaryEntries entries = ReadDictionary(root);
    ASSERT_EQ(entries.size(), 2u);
    // The outer entries are checked by position, which makes their order part of the test. Those
    // of the inner dictionary are looked up by key.
    EXPECT_EQ(entries[0].first, "3f2a9c1e-0b7d-4e58-9a61-2c4d8e0f1b23");
    EXPECT_EQ(entries[1].first, "a");
    // A .NET dictionary that never held an entry leaves out its list of pairs, so ReadDictionary
    // has to take the absence as empty and not as an error.
    EXPECT_TRUE(ReadDictionary(entries[1].second).empty());
    EXPECT_EQ(entries[1].second.AsClass().MemberCount(), 3u);  // a never-used dictionary

    const DictionaryEntries entity = ReadDictionary(entries[0].second);
    ASSERT_EQ(entity.size(), 4u);
    const ClassObject& game = Entry(entity, "GameManager").AsClass();
    EXPECT_EQ(game.Name(), "GameManager+SaveData");
    EXPECT_FALSE(game.Member("sounds").AsBool());
    EXPECT_TRUE(game.Member("hasAds").AsBool());
    EXPECT_FALSE(game.Member("vibration").AsBool());
    const ClassObject& level = Entry(entity, "LevelManager").AsClass();
    EXPECT_EQ(level.Member("level").AsInt32(), 5);
    EXPECT_EQ(level.Member("prevLevel").AsInt32(), 4);
    const ClassObject& score = Entry(entity, "Veltro.Score.ScoreManager").AsClass();
    EXPECT_EQ(score.Name(), "Veltro.Score.ScoreManager+SaveDataScore");
    EXPECT_EQ(score.Member("score").AsDouble(), 12345.5);
    const ClassObject& music = Entry(entity, "MusicManager").AsClass();
    EXPECT_TRUE(music.Member("mute").AsBool());
    // The literal needs its f: 0.3 as a double differs from the nearest float, and the exact
    // comparison would fail.
    EXPECT_EQ(music.Member("volume").AsSingle(), 0.3f);
    EXPECT_FALSE(game.IsValueType());  // boxed: written once, referenced

    // One comparer instance serves all three dictionaries.
    const auto& comparer = root.AsClass().Member("Comparer").ClassRef();
    // These compare references. Three separate comparers with the same contents would not pass.
    EXPECT_EQ(comparer, entries[0].second.AsClass().Member("Comparer").ClassRef());
    EXPECT_EQ(comparer, entries[1].second.AsClass().Member("Comparer").ClassRef());
    EXPECT_EQ(comparer->MemberCount(), 0u);
}

TEST(NrbfGolden, InventorySharesOneItemBetweenTwoSlots) {
    const Value root = Golden("inventory.bin");
    EXPECT_EQ(root.AsClass().Name(), "Veltro.InventorySystem.Inventory");
    const ArrayObject& slots = root.AsClass().Member("Slots").AsArray();
    ASSERT_EQ(slots.Size(), 24u);
    const ClassObject& first = slots.At(0).AsClass();
    const ClassObject& second = slots.At(1).AsClass();
    const ClassObject& third = slots.At(2).AsClass();
    // Both slots hold the very same item object, while the amounts, 5 and 1, belong to the slots
    // themselves.
    EXPECT_EQ(first.Member("item").ClassRef(), second.Member("item").ClassRef());
    EXPECT_EQ(first.Member("item").AsClass().Member("Name").AsString(), "Apple");
    EXPECT_EQ(first.Member("item").AsClass().Member("Id").AsInt32(), 2);
    EXPECT_EQ(first.Member("amount").AsInt32(), 5);
    EXPECT_EQ(second.Member("amount").AsInt32(), 1);
    const ArrayObject& allowed = first.Member("AllowedItems").AsArray();
    ASSERT_EQ(allowed.Size(), 1u);
    EXPECT_EQ(allowed.At(0).AsClass().Name(), "Veltro.InventorySystem.ItemType");
    EXPECT_EQ(EnumOf(allowed.At(0)), 2);  // Food
    EXPECT_EQ(second.Member("AllowedItems").AsArray().Size(), 0u);
    EXPECT_EQ(third.Member("item").AsClass().Member("Name").AsString(), "");
    // This slot holds a real item whose Id is -1, whereas the slots from 3 on have a null item.
    // The reader must keep the two apart.
    EXPECT_EQ(third.Member("item").AsClass().Member("Id").AsInt32(), -1);
    const ArrayObject& both = third.Member("AllowedItems").AsArray();
    ASSERT_EQ(both.Size(), 2u);
    EXPECT_EQ(EnumOf(both.At(0)), 0);  // Monster
    EXPECT_EQ(EnumOf(both.At(1)), 2);  // Food
    // The other 21 slots are objects with nothing in them, not nulls; null slots are the subject
    // of the next test.
    for (std::size_t i = 3; i < 24; ++i) {
        EXPECT_TRUE(slots.At(i).AsClass().Member("item").IsNull()) << i;
        EXPECT_EQ(slots.At(i).AsClass().Member("amount").AsInt32(), 0) << i;
        EXPECT_EQ(slots.At(i).AsClass().Member("AllowedItems").AsArray().Size(), 0u) << i;
    }
}

TEST(NrbfGolden, NullRunsLeaveExactlyTheEmptySlotsNull) {
    const Value root = Golden("extra_inventory_null_slots.bin");
    const ArrayObject& slots = root.AsClass().Member("Slots").AsArray();
    ASSERT_EQ(slots.Size(), 24u);
    for (std::size_t i = 0; i < slots.Size(); ++i) {
        // Only slots 0, 2 and 5 are filled, leaving nulls at 1, at 3 to 4 and at 6 to 23. The last
        // run is 18 long, and the bad-input table raises it to 19 to overshoot the array.
        EXPECT_EQ(slots.At(i).IsNull(), i != 0 && i != 2 && i != 5) << i;
    }
    EXPECT_EQ(slots.At(0).AsClass().Member("item").AsClass().Member("Name").AsString(), "Apple");
}

TEST(NrbfGolden, MixedDictionaryValues) {
    const DictionaryEntries entries = ReadDictionary(Golden("extra_dict_mixed_values.bin"));
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_TRUE(Entry(entries, "GameManager").AsClass().Member("hasAds").AsBool());
    EXPECT_EQ(Entry(entries, "count").AsInt32(), 7);
    EXPECT_EQ(Entry(entries, "name").AsString(), "x");
    EXPECT_TRUE(Entry(entries, "none").IsNull());
    // The second key refers back to the object stored under the first, so both must yield one
    // object and not two equal ones.
    EXPECT_EQ(Entry(entries, "again").ClassRef(), Entry(entries, "GameManager").ClassRef());
}

TEST(NrbfGolden, PlainArrays) {
    const Value root = Golden("extra_plain_arrays.bin");
    const ArrayObject& outer = root.AsArray();
    // An array remembers which kind of record it was read from; the inner arrays below came in two
    // other kinds.
    EXPECT_EQ(outer.record, ArrayRecord::SingleObject);
    ASSERT_EQ(outer.Size(), 3u);

    const ArrayObject& ints = outer.At(0).AsArray();
    EXPECT_EQ(ints.record, ArrayRecord::SinglePrimitive);
    ASSERT_EQ(ints.Size(), 3u);
    EXPECT_EQ(ints.At(0).AsInt32(), 1);
    EXPECT_EQ(ints.At(1).AsInt32(), -2);
    EXPECT_EQ(ints.At(2).AsInt32(), 3);

    const ArrayObject& strings = outer.At(1).AsArray();
    EXPECT_EQ(strings.record, ArrayRecord::SingleString);
    ASSERT_EQ(strings.Size(), 4u);
    EXPECT_EQ(strings.At(0).AsString(), "a");
    EXPECT_TRUE(strings.At(1).IsNull());
    // The repeated "a" is one string object referenced twice, so sharing must survive for strings
    // as well as for classes.
    EXPECT_EQ(strings.At(2).StringRef(), strings.At(0).StringRef());
    EXPECT_EQ(strings.At(3).AsString(), "");

    const ArrayObject& objects = outer.At(2).AsArray();
    ASSERT_EQ(objects.Size(), 6u);
    // Elements of an object array each bring their own type: an integer, a float and a string
    // here, then three nulls.
    EXPECT_EQ(objects.At(0).AsInt32(), 7);
    EXPECT_EQ(objects.At(1).AsSingle(), 2.5f);
    EXPECT_EQ(objects.At(2).AsString(), "x");
    for (std::size_t i = 3; i < 6; ++i) {
        EXPECT_TRUE(objects.At(i).IsNull()) << i;
    }
}

TEST(NrbfGolden, BytesAfterMessageEndAreIgnored) {
    // Reading stops at MessageEnd, so the 16 extra bytes are never taken for records.
    const std::string bytes = ReadGolden("levels.bin") + std::string(16, '\xaa');
    EXPECT_EQ(ReadStream(bytes).AsClass().Member("level").AsInt32(), 3);
}

// Checks the test helper itself: a missing file has to throw with its path, so that a failing test
// shows which file is absent.
TEST(NrbfGolden, AMissingReferenceFileFailsNamingIt) {
    try {
        ReadGolden("no_such_stream.bin");
        // Reached only when the read did not throw; the failure is recorded without ending the
        // test.
        ADD_FAILURE() << "read a file that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("nrbf/no_such_stream.bin"), std::string::npos)
            << error.what();
    }
}

}  // namespace
