/*
 * Checks the NRBF writer by writing object graphs and reading them back, mostly through Reread.
 * Some tests compare graphs with Equivalent, others search the bytes for exact records, and the
 * sharing tests compare object identity, which equal content alone would not prove. Dictionaries
 * get their own tests, because the writer corrects a bucket count that would lose entries. The
 * last tests cover graphs that cannot be written, a cycle that can be written but not read, and
 * classes from two libraries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/save/nrbf/test_records.h"
#include "toolkit/save/nrbf/dictionary.h"
#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/nrbf/reader.h"
#include "toolkit/save/nrbf/writer.h"

namespace {

using namespace Veltro::SaveSystem::Nrbf;
using NrbfTest::AsText;
using NrbfTest::ReadGolden;

Value Reread(const Value& value) {
    return ReadStream(AsText(WriteStream(value)));
}

std::size_t Count(const std::string& haystack, const std::string& needle) {
    std::size_t count = 0;
    // Moves on by one byte after a match, so overlapping matches count: "aa" is found twice in
    // "aaa".
    for (auto at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

// valueType chooses between a struct, written inline where it is held, and a class, written after
// its holder and referred to by id.
ClassPtr Object(std::string name, std::vector<ClassObject::NamedMember> members, bool valueType) {
    return ClassObject::Make(std::move(name), std::string(kGameLibrary), std::move(members),
                             valueType);
}

const char* const kGoldenFiles[] = {"player_stats.bin",
                                    "player_stats_empty_inventory.bin",
                                    "player_stats_null_inventory.bin",
                                    "levels.bin",
                                    "gdpr.bin",
                                    "save_sav.bin",
                                    "inventory.bin",
                                    "extra_dict_mixed_values.bin",
                                    "extra_inventory_null_slots.bin",
                                    "extra_plain_arrays.bin"};

TEST(NrbfWriter, RewritingEveryGoldenFileKeepsTheGraph) {
    for (const char* file : kGoldenFiles) {
        const Value read = ReadStream(ReadGolden(file));
        EXPECT_TRUE(Equivalent(read, Reread(read))) << file;
    }
}

TEST(NrbfWriter, RewritingStructFilesGivesTheSameBytes) {
    // These files must come back byte for byte. The golden files left out are compared as graphs
    // by the test above.
    for (const char* file : {"player_stats.bin", "levels.bin", "gdpr.bin",
                             "extra_inventory_null_slots.bin", "extra_plain_arrays.bin"}) {
        const std::string golden = ReadGolden(file);
        EXPECT_EQ(AsText(WriteStream(ReadStream(golden))), golden) << file;
    }
}

TEST(NrbfWriter, SharedObjectsAreWrittenOnceAndStayShared) {
    const Value inventory = Reread(ReadStream(ReadGolden("inventory.bin")));
    const ArrayObject& slots = inventory.AsClass().Member("Slots").AsArray();
    // Slots 0 and 1 hold one and the same item object, slot 2 another. The second check matters as
    // much as the first: a reader that merged objects would pass the first and fail here.
    EXPECT_EQ(slots.At(0).AsClass().Member("item").ClassRef(),
              slots.At(1).AsClass().Member("item").ClassRef());
    EXPECT_NE(slots.At(0).AsClass().Member("item").ClassRef(),
              slots.At(2).AsClass().Member("item").ClassRef());

    // A struct written inline is shared as much as a class written after its holder.
    for (const bool valueType : {false, true}) {
        const Value shared = Value::Class(Object("Test.Shared", {}, valueType));
        // Both members are declared as plain objects, so the same handle can stand in each whether
        // it is a struct or a class.
        const Value root = Value::Class(
            Object("Test.Holder",
                   {{"a", TypeInfo::Object(), shared}, {"b", TypeInfo::Object(), shared}}, true));
        const std::string bytes = AsText(WriteStream(root));
        EXPECT_EQ(Count(bytes, "Test.Shared"), 1u) << valueType;
        const Value back = ReadStream(bytes);
        EXPECT_EQ(back.AsClass().Member("a").ClassRef(), back.AsClass().Member("b").ClassRef())
            << valueType;
    }
}

TEST(NrbfWriter, NullRunsUseTheShortestRecords) {
    std::vector<Value> elements = {Value::String("a"), Value::Null(), Value::String("b"),
                                   Value::Null(),      Value::Null(), Value::String("c")};
    // Adds 300 default values, which are nulls, so the array ends in a run too long for a count of
    // one byte.
    elements.resize(elements.size() + 300);
    const Value root = Value::Array(ArrayObject::Single(TypeInfo::Object(), elements));
    const std::string bytes = AsText(WriteStream(root));
    // The literal is split because \x01a would be read as a single escape. The three patterns show
    // one null as 0a, two as 0d with a one-byte count, and 300 as 0e with a four-byte count, 2c 01
    // 00 00, since 300 = 256 + 44. The byte after each run belongs to the next record, which
    // proves that the run ends there.
    EXPECT_NE(bytes.find(std::string("\x01"
                                     "a\x0a\x06",
                                     4)),
              std::string::npos);                                              // one null
    EXPECT_NE(bytes.find(std::string("\x0d\x02\x06", 3)), std::string::npos);  // two
    EXPECT_NE(bytes.find(std::string("\x0e\x2c\x01\x00\x00\x0b", 6)), std::string::npos);  // 300
    EXPECT_TRUE(Equivalent(root, ReadStream(bytes)));
}

TEST(NrbfWriter, DictionariesRoundTripWithABucketCount) {
    const Value inner = MakeDictionary(
        {{"GameManager",
          Value::Class(
              Object("GameManager+SaveData",
                     {{"sounds", TypeInfo::Primitive(PrimitiveType::Boolean), Value::Bool(true)}},
                     true))}});
    const Value root = MakeDictionary({{"entity", inner},
                                       {"empty", MakeDictionary({})},
                                       {"n", Value::Int32(7)},
                                       {"s", Value::String("x")},
                                       {"none", Value::Null()}});
    const Value back = Reread(root);
    // Five pairs need 7 buckets, the first size in the growth table that holds them, and Version
    // equals the number of pairs.
    EXPECT_EQ(back.AsClass().Member("HashSize").AsInt32(), 7);
    EXPECT_EQ(back.AsClass().Member("Version").AsInt32(), 5);
    const DictionaryEntries entries = ReadDictionary(back);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].first, "entity");
    const DictionaryEntries entity = ReadDictionary(entries[0].second);
    ASSERT_EQ(entity.size(), 1u);
    EXPECT_TRUE(entity[0].second.AsClass().Member("sounds").AsBool());
    EXPECT_TRUE(ReadDictionary(entries[1].second).empty());
    EXPECT_EQ(entries[2].second.AsInt32(), 7);
    EXPECT_EQ(entries[3].second.AsString(), "x");
    EXPECT_TRUE(entries[4].second.IsNull());
    // The outer and the inner dictionary come from separate MakeDictionary calls, yet after
    // reading they must refer to one comparer object.
    EXPECT_EQ(back.AsClass().Member("Comparer").ClassRef(),
              entries[0].second.AsClass().Member("Comparer").ClassRef());
}

// A dictionary with pairs and HashSize 0 reads back empty in the runtime, losing every entry.
TEST(NrbfWriter, ADictionaryWithPairsNeverGetsHashSizeZero) {
    Value root = ReadStream(ReadGolden("save_sav.bin"));
    root.AsClass().Member("HashSize") = Value::Int32(0);
    // The 3 is the bucket count for one to three pairs, worked out from the pairs and not from the
    // 0 in the model.
    EXPECT_EQ(Reread(root).AsClass().Member("HashSize").AsInt32(), 3);
}

// The mend is documented so that a caller comparing a model with its re-read (the fuzz target)
// can make it too; afterwards the two are the same.
TEST(NrbfWriter, ApplyingTheWritersMendsGivesWhatTheStreamReadsBackAs) {
    Value root = ReadStream(ReadGolden("save_sav.bin"));
    root.AsClass().Member("HashSize") = Value::Int32(0);
    const Value back = Reread(root);
    // Writing corrects the stream and leaves the model alone, so the root still has its 0 here and
    // differs from what was read. ApplyWriterMends then changes the root in place.
    EXPECT_FALSE(Equivalent(root, back));
    ApplyWriterMends(root);
    EXPECT_TRUE(Equivalent(root, back));
    EXPECT_EQ(WriteStream(root), WriteStream(back));
}

TEST(NrbfWriter, HashSizesFollowTheRuntimesGrowth) {
    // A count equal to a size keeps that size and one more moves to the next: 7 gives 7, 8 gives
    // 17, 18 gives 37 and 38 gives 89. Only a count of 0 may give 0.
    const std::pair<std::size_t, std::int32_t> cases[] = {
        {0, 0}, {1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {18, 37}, {38, 89}, {900, 919}};
    for (const auto& [count, size] : cases) {
        EXPECT_EQ(DictionaryHashSize(count), size) << count;
    }
}

TEST(NrbfWriter, RepeatedDictionaryKeysAreRefused) {
    EXPECT_THROW(MakeDictionary({{"a", Value::Int32(1)}, {"a", Value::Int32(2)}}), FormatError);
}

TEST(NrbfWriter, AGraphNoStreamCanHoldIsRefused) {
    // A null or a bare number cannot be the root of a stream; it has to be an object.
    EXPECT_THROW(WriteStream(Value::Null()), FormatError);
    EXPECT_THROW(WriteStream(Value::Int32(3)), FormatError);
    // The member is declared Int32 but holds a string, and the bytes of a primitive member carry
    // no type of their own that could tell a reader so.
    const Value wrong = Value::Class(Object(
        "Test.Bad", {{"n", TypeInfo::Primitive(PrimitiveType::Int32), Value::String("3")}}, true));
    EXPECT_THROW(WriteStream(wrong), FormatError);
    Value deep = Value::Null();
    // Builds the chain from the inside out. The structs are written inside one another, so 100
    // levels go past the nesting the writer allows.
    for (int i = 0; i < 100; ++i) {
        deep = Value::Class(Object("Test.Nest", {{"next", TypeInfo::Object(), deep}}, true));
    }
    EXPECT_THROW(WriteStream(deep), FormatError);
}

TEST(NrbfWriter, ACycleIsWrittenOnceAndRefusedOnReading) {
    const ClassPtr node = Object("Test.Node", {{"next", TypeInfo::Object(), Value::Null()}}, false);
    // The object has to exist before it can hold itself, so the member starts as null and is set
    // afterwards.
    node->Member("next") = Value::Class(node);
    const std::string bytes = AsText(WriteStream(Value::Class(node)));
    node->Member("next") = Value::Null();  // break the cycle so the object can be freed
    EXPECT_EQ(Count(bytes, "Test.Node"), 1u);
    EXPECT_THROW(ReadStream(bytes), FormatError);
}

TEST(NrbfWriter, LibrariesComeBeforeTheirFirstUse) {
    // The part's library is needed as soon as the root's member types are written, before the part
    // itself, so it must already be declared by then. Reading back also shows that each class
    // keeps its own library.
    const Value part =
        Value::Class(ClassObject::Make("Other.Part", "Other, Version=2.0.0.0", {}, true));
    const Value root = Value::Class(
        Object("Test.Whole",
               {{"part", TypeInfo::Class("Other.Part", "Other, Version=2.0.0.0"), part}}, true));
    const Value back = Reread(root);
    EXPECT_EQ(back.AsClass().Library(), kGameLibrary);
    EXPECT_EQ(back.AsClass().Member("part").AsClass().Library(), "Other, Version=2.0.0.0");
}

}  // namespace
