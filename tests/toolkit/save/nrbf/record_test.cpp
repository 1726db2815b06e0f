/*
 * Checks that C++ records survive the trip into .NET binary streams and back, and that streams
 * which do not fit a record are refused with a FormatError. Golden files fix the expected bytes
 * and values, ExpectRoundTrips sends one record through the typed and the Value-tree routes, and a
 * table of damages pins the error texts. The last group runs the same bytes through DecodeParsed,
 * Decode and DecodeDirect and compares the outcomes. Its inputs include player_stats.bin patched
 * at byte offsets, so those patches depend on that file's exact layout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tests/toolkit/save/nrbf/test_records.h"
#include "toolkit/save/nrbf/reader.h"
#include "toolkit/save/nrbf/writer.h"

namespace {

using namespace Veltro::SaveSystem::Nrbf;
using NrbfTest::AsText;
using NrbfTest::FoodType;
using NrbfTest::GdprSettings;
using NrbfTest::GoldenInventory;
using NrbfTest::GoldenStats;
using NrbfTest::ItemData;
using NrbfTest::LevelsSave;
using NrbfTest::ReadGolden;
using NrbfTest::StatsSave;

// A record with a nested struct, a string, every primitive kind and an array of enums.
struct Wide {
    ItemData best;
    std::string name;
    bool flag = false;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    float ratio = 0;
    double precise = 0;
    std::vector<FoodType> kinds;

    static constexpr std::string_view kNrbfTypeName = "Test.Wide";
    static constexpr auto NrbfMembers() {
        return std::make_tuple(Field("best", &Wide::best), Field("name", &Wide::name),
                               Field("flag", &Wide::flag), Field("big", &Wide::big),
                               Field("small", &Wide::small), Field("ratio", &Wide::ratio),
                               Field("precise", &Wide::precise), Field("kinds", &Wide::kinds));
    }
    bool operator==(const Wide&) const = default;
};

// A record that can hold itself, so that a hostile stream can try to make decoding endless.
struct Tree {
    std::int32_t id = 0;
    // A vector may be declared over a type that is still incomplete, which lets Tree contain
    // itself. nullopt stands for a null array and an empty vector for an array of length zero.
    std::optional<std::vector<Tree>> children;

    static constexpr std::string_view kNrbfTypeName = "Test.Tree";
    static constexpr auto NrbfMembers() {
        return std::make_tuple(Field("id", &Tree::id), Field("children", &Tree::children));
    }
    bool operator==(const Tree&) const = default;
};

// The three player_stats records differ just in the inventory: filled, zero-length and null.
// Comparing the optional keeps the last two apart, so decoding null as an empty array would fail
// here.
TEST(NrbfRecord, GoldenFilesDecodeToTheListedRecords) {
    EXPECT_EQ(Decode<StatsSave>(ReadGolden("player_stats.bin")), GoldenStats(GoldenInventory()));
    EXPECT_EQ(Decode<StatsSave>(ReadGolden("player_stats_empty_inventory.bin")),
              GoldenStats(std::vector<ItemData>{}));
    EXPECT_EQ(Decode<StatsSave>(ReadGolden("player_stats_null_inventory.bin")),
              GoldenStats(std::nullopt));
    // The extra parentheses around LevelsSave are needed because the preprocessor does not group
    // by braces: the comma in {3, 2} would otherwise split the macro's arguments.
    EXPECT_EQ(Decode<LevelsSave>(ReadGolden("levels.bin")), (LevelsSave{3, 2}));
    EXPECT_EQ(Decode<GdprSettings>(ReadGolden("gdpr.bin")), GdprSettings{true});
}

// Our writer follows the reference writer's id and layout rules, so plain records come out
// byte for byte as it wrote them.
TEST(NrbfRecord, EncodeGivesTheReferenceWritersBytes) {
    EXPECT_EQ(AsText(Encode(GoldenStats(GoldenInventory()))), ReadGolden("player_stats.bin"));
    EXPECT_EQ(AsText(Encode(GoldenStats(std::vector<ItemData>{}))),
              ReadGolden("player_stats_empty_inventory.bin"));
    EXPECT_EQ(AsText(Encode(GoldenStats(std::nullopt))),
              ReadGolden("player_stats_null_inventory.bin"));
    EXPECT_EQ(AsText(Encode(LevelsSave{3, 2})), ReadGolden("levels.bin"));
    EXPECT_EQ(AsText(Encode(GdprSettings{true})), ReadGolden("gdpr.bin"));
}

// Every bound of the stats' numbers, and an item type the enumeration does not name.
StatsSave ExtremeStats() {
    // Score gets the minimum, value -1 and version the maximum. FoodType has a fixed 32-bit
    // underlying type, so the cast of 77 is well defined without an enumerator and has to come
    // back as 77.
    return {std::numeric_limits<std::int32_t>::min(), -1,
            std::vector<ItemData>{{static_cast<FoodType>(77), -5}},
            std::numeric_limits<std::int32_t>::max()};
}

// A value in every kind of member the record layer knows.
Wide SampleWide() {
    // Several values expose a route that is too narrow: -(2^40) needs more than 32 bits, 200 turns
    // negative as a signed byte, and -1e300 overflows a float. The name contains a two-byte UTF-8
    // letter, so its five characters take six bytes and a length counted in characters would be
    // wrong.
    return {{FoodType::DRINK, 4},
            "h\xc3\xa9llo",
            true,
            -(1ll << 40),
            200,
            0.25f,
            -1e300,
            {FoodType::SOLID, FoodType::EMPTY}};
}

// Encodes the record once and holds the other routes against it: the bytes WriteStream makes from
// ToValue's tree, a decode of that tree without bytes, a decode of the parsed stream, and a decode
// after parsing and rewriting. The byte comparison is the strictest, as ids and record order must
// match too.
template <class T>
void ExpectRoundTrips(const T& record) {
    const std::vector<std::byte> bytes = Encode(record);
    EXPECT_EQ(Decode<T>(bytes), record);
    EXPECT_EQ(AsText(bytes), AsText(WriteStream(ToValue(record))));
    EXPECT_EQ(Decode<T>(ToValue(record)), record);
    EXPECT_EQ(Decode<T>(ReadStream(AsText(bytes))), record);
    EXPECT_EQ(Decode<T>(WriteStream(ReadStream(AsText(bytes)))), record);
}

TEST(NrbfRecord, RecordsRoundTripThroughEveryPath) {
    const std::vector<StatsSave> stats = {
        GoldenStats(GoldenInventory()),
        GoldenStats(std::vector<ItemData>{}),
        GoldenStats(std::nullopt),
        ExtremeStats(),
    };
    for (const StatsSave& record : stats) {
        ExpectRoundTrips(record);
    }
    ExpectRoundTrips(LevelsSave{0, 0});
    ExpectRoundTrips(GdprSettings{false});
    ExpectRoundTrips(SampleWide());
    ExpectRoundTrips(Wide{});
}

// The class puts version before level and an extra string in front. Reading by position would meet
// the string where level is expected; looking up names gives {4, 9}, both from the tree and from
// its written bytes.
TEST(NrbfRecord, MembersAreFoundByNameInAnyOrderAndExtrasIgnored) {
    const Value reordered = Value::Class(
        ClassObject::Make("Game.LevelSettings+SaveData", std::string(kGameLibrary),
                          {{"extra", TypeInfo::String(), Value::String("ignored")},
                           {"version", TypeInfo::Primitive(PrimitiveType::Int32), Value::Int32(9)},
                           {"level", TypeInfo::Primitive(PrimitiveType::Int32), Value::Int32(4)}},
                          true));
    EXPECT_EQ(Decode<LevelsSave>(reordered), (LevelsSave{4, 9}));
    EXPECT_EQ(Decode<LevelsSave>(WriteStream(reordered)), (LevelsSave{4, 9}));
}

TEST(NrbfRecord, EnumsAcceptAnyIntegerUnderlyingTypeThatFits) {
    Value stats = ToValue(GoldenStats(std::vector<ItemData>{{FoodType::SOLID, 1}}));
    Value& item = stats.AsClass().Member("inventory").AsArray().elements[0];
    item.AsClass().Member("type") = MakeEnum("Game.SlotItem+FoodType", std::string(kGameLibrary),
                                             {PrimitiveType::Int16, 2, {}});
    EXPECT_EQ(Decode<StatsSave>(WriteStream(stats)).inventory->at(0).type, FoodType::DRINK);
    // 2^40 does not fit the enum's 32-bit underlying type. It has to be refused, because keeping
    // just the low 32 bits would leave 0, which is the valid EMPTY.
    item.AsClass().Member("type") = MakeEnum("Game.SlotItem+FoodType", std::string(kGameLibrary),
                                             {PrimitiveType::Int64, 1ull << 40, {}});
    EXPECT_THROW(Decode<StatsSave>(WriteStream(stats)), FormatError);
}

// Gives one member a new declared type and value, so that the damage can also be written.
void Retype(ClassObject& root, std::string_view member, TypeInfo type, Value value) {
    // Copies the members in order, replacing type and value where the name matches; an unknown
    // name changes nothing. Both are replaced together because WriteStream refuses a value that
    // contradicts its declared type, such as a string under Int32.
    std::vector<ClassObject::NamedMember> members;
    for (std::size_t i = 0; i < root.MemberCount(); ++i) {
        const MemberInfo& info = root.MemberInfoAt(i);
        if (info.name == member) {
            members.push_back({info.name, type, value});
        } else {
            members.push_back({info.name, info.type, root.ValueAt(i)});
        }
    }
    // Assigns over the object that root refers to, so the tree holding it sees the change. The old
    // name and library are read before they are replaced.
    root = *ClassObject::Make(root.Name(), root.Library(), std::move(members), true);
}

// One table row: damage alters a valid tree in place, and message is a fragment searched for in
// the error text, not the whole text. name becomes part of the test's name, so it must be unique
// and free of spaces.
struct Strictness {
    const char* name;
    std::function<void(ClassObject& root)> damage;
    const char* message;
};

// The expected texts lead to the spot by member and owning type or by element index. MissingMember
// keeps score alone, so three members are absent and the text must name value, the first of them
// in declared order. WrongLibrary has no members at all, yet the library must be what is reported.
const Strictness kStrictness[] = {
    {"MissingMember",
     [](ClassObject& root) {
         root = *ClassObject::Make(
             root.Name(), root.Library(),
             {{"score", TypeInfo::Primitive(PrimitiveType::Int32), Value::Int32(1)}}, true);
     },
     "Game.PlayerStats+SaveData has no member 'value'"},
    {"WrongPrimitiveType",
     [](ClassObject& root) {
         Retype(root, "score", TypeInfo::Primitive(PrimitiveType::Int64), Value::Int64(5));
     },
     "member 'score' of Game.PlayerStats+SaveData: expected Int32, found Int64"},
    {"StringForNumber",
     [](ClassObject& root) { Retype(root, "version", TypeInfo::String(), Value::String("2")); },
     "member 'version' of Game.PlayerStats+SaveData: expected Int32, found a string"},
    {"NumberForArray", [](ClassObject& root) { root.Member("inventory") = Value::Int32(3); },
     "member 'inventory' of Game.PlayerStats+SaveData: expected an array of "
     "Game.PlayerStats+ItemData"},
    {"WrongElementType",
     [](ClassObject& root) {
         root.Member("inventory").AsArray().elements[1] = ToValue(LevelsSave{});
     },
     "element 1: expected Game.PlayerStats+ItemData but the stream holds "
     "Game.LevelSettings+SaveData"},
    {"WrongEnumType",
     [](ClassObject& root) {
         root.Member("inventory").AsArray().elements[0].AsClass().Member("type") =
             MakeEnum("Game.Other", std::string(kGameLibrary), {PrimitiveType::Int32, 1, {}});
     },
     "member 'type' of Game.PlayerStats+ItemData: expected Game.SlotItem+FoodType but the stream "
     "holds Game.Other"},
    {"WrongLibrary",
     [](ClassObject& root) {
         root = *ClassObject::Make(root.Name(), "Other, Version=1.0.0.0", {}, true);
     },
     "from library"},
    {"NullForAStruct",
     [](ClassObject& root) { root.Member("inventory").AsArray().elements[0] = Value::Null(); },
     "element 0: expected Game.PlayerStats+ItemData but the stream holds null"},
};

void PrintTo(const Strictness& c, std::ostream* os) {
    *os << c.name;
}

class NrbfStrictness : public testing::TestWithParam<Strictness> {};

// Builds a fresh tree for the row, damages it and decodes it twice, as a tree and as written
// bytes. FAIL returns from the test body, so when the tree decode is wrongly accepted the stream
// decode is not tried.
TEST_P(NrbfStrictness, DecodeRefusesAndNamesTheMember) {
    Value root = ToValue(GoldenStats(GoldenInventory()));
    GetParam().damage(root.AsClass());
    for (const auto& decode : std::vector<std::function<void()>>{
             [&] { Decode<StatsSave>(root); }, [&] { Decode<StatsSave>(WriteStream(root)); }}) {
        try {
            decode();
            FAIL() << "the damaged record was accepted";
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
                << error.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NrbfStrictness, testing::ValuesIn(kStrictness),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NrbfRecord, AnotherRecordTypeIsRefusedNamingBothTypes) {
    try {
        Decode<StatsSave>(ReadGolden("levels.bin"));
        FAIL() << "levels.bin was decoded as player stats";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(),
                     "expected Game.PlayerStats+SaveData but the stream holds "
                     "Game.LevelSettings+SaveData");
    }
    EXPECT_THROW(Decode<GdprSettings>(ReadGolden("save_sav.bin")), FormatError);
    EXPECT_THROW(Decode<LevelsSave>(ReadGolden("extra_plain_arrays.bin")), FormatError);
}

}  // namespace

namespace {

TEST(NrbfRecord, RecursiveRecordsRoundTripAndCyclesAreRefused) {
    ExpectRoundTrips(Tree{1, std::vector<Tree>{{2, std::nullopt}, {3, std::vector<Tree>{}}}});

    // The root's children array holds the root itself: decoding must stop, not recurse forever.
    const Value root = ToValue(Tree{1, std::vector<Tree>{{2, std::nullopt}}});
    // A struct is stored by value and cannot contain itself, so the root becomes a reference type
    // before it is placed in its own array.
    root.AsClass().SetValueType(false);
    root.AsClass().Member("children").AsArray().elements[0] = root;
    // The bytes have to be taken while the cycle exists; after the next statement the stream would
    // describe an ordinary tree.
    const std::vector<std::byte> bytes = WriteStream(root);
    root.AsClass().Member("children") = Value::Null();  // break the cycle so it can be freed
    EXPECT_THROW(ReadStream(AsText(bytes)), FormatError);
    try {
        Decode<Tree>(bytes);
        FAIL() << "a cyclic tree was decoded";
    } catch (const FormatError& error) {
        EXPECT_NE(std::string(error.what()).find("nested deeper than 64"), std::string::npos)
            << error.what();
    }
}

// Streams are parsed into tables kept from one read to the next: what an earlier stream left
// there, refused half-way or much larger, must not show in the next one.
TEST(NrbfRecord, EachReadIsUntouchedByTheStreamsReadBefore) {
    const std::string stats = ReadGolden("player_stats.bin");
    const StatsSave expected = GoldenStats(GoldenInventory());
    Wide wide{{FoodType::DRINK, 4}, "wide", true, -5, 7, 0.5f, 2.25, {FoodType::SOLID}};
    const std::vector<std::byte> wideBytes = Encode(wide);
    const std::string inventory = ReadGolden("inventory.bin");

    // The order of the reads is the test. A read that stops half-way comes first, followed by the
    // whole of the same stream; then another golden file and a different record type go through
    // before player_stats.bin is read again.
    EXPECT_THROW(Decode<StatsSave>(stats.substr(0, stats.size() / 2)), FormatError);
    EXPECT_EQ(Decode<StatsSave>(stats), expected);
    EXPECT_NO_THROW(ReadStream(inventory));
    EXPECT_EQ(Decode<Wide>(wideBytes), wide);
    EXPECT_EQ(Decode<StatsSave>(stats), expected);
    EXPECT_TRUE(Equivalent(ReadStream(AsText(wideBytes)), ToValue(wide)));
}

}  // namespace

// The direct path reads a stream straight into the record and leaves any shape it does not
// follow to the full parser: whatever the stream, Decode must give the full path's record or
// its very message, and the direct path may only accept what the full path accepts, alike.
namespace {

std::span<const std::byte> Bytes(std::string_view text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

// Turns a decode into something comparable: the record, or the text of its FormatError. Other
// exceptions pass through and fail the test, so they cannot count as a refusal. Callers spell out
// T because it cannot be deduced from a lambda passed as std::function.
template <class T>
std::variant<T, std::string> Outcome(const std::function<T()>& decode) {
    try {
        return decode();
    } catch (const FormatError& error) {
        return std::string(error.what());
    }
}

// Returns whether the direct path took the stream.
template <class T>
bool ExpectBothPathsAgree(std::string_view bytes, const std::string& label) {
    const auto full = Outcome<T>([&] { return DecodeParsed<T>(Bytes(bytes)); });
    const auto decoded = Outcome<T>([&] { return Decode<T>(Bytes(bytes)); });
    EXPECT_TRUE(decoded == full) << label;
    const std::optional<T> direct = DecodeDirect<T>(Bytes(bytes));
    if (direct) {
        // The message after the check is evaluated only on failure, which is when full holds a
        // string. On success std::get<std::string> would throw bad_variant_access.
        EXPECT_TRUE(std::holds_alternative<T>(full))
            << label << ": read directly, refused in full: " << std::get<std::string>(full);
        EXPECT_TRUE(std::holds_alternative<T>(full) && std::get<T>(full) == *direct) << label;
    }
    return direct.has_value();
}

// Replaces count bytes at offset at, and a count of 0 inserts: Spliced("abcdef", 2, 1, "XY") gives
// "abXYdef". The replaced range must end within bytes, or substr throws std::out_of_range.
std::string Spliced(std::string_view bytes, std::size_t at, std::size_t count,
                    std::string_view with) {
    std::string out(bytes.substr(0, at));
    out.append(with);
    out.append(bytes.substr(at + count));
    return out;
}

std::string Overwritten(std::string_view bytes, std::size_t at, std::string_view with) {
    return Spliced(bytes, at, with.size(), with);
}

// Lowest byte first, shifting an unsigned copy so that negative ids work: -5 becomes fb ff ff ff
// and 40 becomes 28 00 00 00.
std::string Le32(std::int32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) {
        out[static_cast<std::size_t>(i)] =
            static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff);
    }
    return out;
}

// Agreement alone would also hold if the direct path declined every stream, so the returned bool
// is checked as well: these layouts must be taken directly.
TEST(NrbfDirect, WritersStreamsAreReadDirectlyWithTheFullPathsRecords) {
    for (const char* name : {"player_stats.bin", "player_stats_empty_inventory.bin",
                             "player_stats_null_inventory.bin"}) {
        EXPECT_TRUE(ExpectBothPathsAgree<StatsSave>(ReadGolden(name), name)) << name;
    }
    EXPECT_TRUE(ExpectBothPathsAgree<LevelsSave>(ReadGolden("levels.bin"), "levels"));
    EXPECT_TRUE(ExpectBothPathsAgree<GdprSettings>(ReadGolden("gdpr.bin"), "gdpr"));
    EXPECT_TRUE(ExpectBothPathsAgree<StatsSave>(AsText(Encode(ExtremeStats())), "extremes"));
    EXPECT_TRUE(ExpectBothPathsAgree<Wide>(AsText(Encode(SampleWide())), "wide"));
    EXPECT_TRUE(ExpectBothPathsAgree<Tree>(
        AsText(Encode(Tree{1, std::vector<Tree>{{2, std::nullopt}, {3, std::vector<Tree>{}}}})),
        "tree"));
}

TEST(NrbfDirect, OtherShapesAndDamageGiveTheFullPathsOutcome) {
    const std::string golden = ReadGolden("player_stats.bin");
    // Each pattern is a record type byte and a little-endian object id: 09 refers to object 3, 07
    // is the array with that id, and 01 is a class record that reuses an earlier layout, here with
    // id -6 (fa ff ff ff). The length 5 is explicit because the literals contain zero bytes.
    const std::size_t reference = golden.find(std::string("\x09\x03\x00\x00\x00", 5));
    const std::size_t array = golden.find(std::string("\x07\x03\x00\x00\x00", 5));
    const std::size_t element = golden.find(std::string("\x01\xfa\xff\xff\xff", 5));
    ASSERT_NE(reference, std::string::npos);
    ASSERT_NE(array, std::string::npos);
    ASSERT_NE(element, std::string::npos);
    const std::string arrayRecord = golden.substr(array, golden.size() - 1 - array);
    // The stream header before it takes 17 bytes: a type byte and four 32-bit fields, with the
    // root id at offset 1 and the minor version at 13.
    const std::string library = golden.substr(17, 70);  // the BinaryLibrary record
    const std::size_t memberCount = golden.find("SaveData") + 8;
    // The name has 25 characters, so its length prefix is a single byte directly in front of it.
    const std::size_t nameLength = golden.find("Game.PlayerStats+SaveData") - 1;
    const std::string extraString = std::string("\x06", 1) + Le32(40) + "\x02hi";

    Value reordered = ToValue(GoldenStats(GoldenInventory()));
    // score occurs twice, as 7 and as 9, so both paths must agree on which one counts.
    // MemberInfoAt(2) is the inventory, third in declared order. The new class is built from the
    // old tree before the assignment replaces it.
    reordered = Value::Class(ClassObject::Make(
        "Game.PlayerStats+SaveData", std::string(kGameLibrary),
        {{"version", TypeInfo::Primitive(PrimitiveType::Int32), Value::Int32(2)},
         {"spare", TypeInfo::Primitive(PrimitiveType::Double), Value::Double(0.5)},
         {"inventory", reordered.AsClass().MemberInfoAt(2).type,
          reordered.AsClass().Member("inventory")},
         {"score", TypeInfo::Primitive(PrimitiveType::Int32), Value::Int32(7)},
         {"value", TypeInfo::Primitive(PrimitiveType::Int32), Value::Int32(8)},
         {"score", TypeInfo::Primitive(PrimitiveType::Int32), Value::Int32(9)}},
        true));
    Value nulls = ToValue(GoldenStats(GoldenInventory()));
    nulls.AsClass().Member("inventory").AsArray().elements[3] = Value::Null();
    nulls.AsClass().Member("inventory").AsArray().elements[4] = Value::Null();
    Value narrowEnum = ToValue(GoldenStats(std::vector<ItemData>{{FoodType::SOLID, 1}}));
    narrowEnum.AsClass().Member("inventory").AsArray().elements[0].AsClass().Member("type") =
        MakeEnum("Game.SlotItem+FoodType", std::string(kGameLibrary),
                 {PrimitiveType::Int16, 2, {}});
    Value wideEnum = ToValue(GoldenStats(std::vector<ItemData>{{FoodType::SOLID, 1}}));
    wideEnum.AsClass().Member("inventory").AsArray().elements[0].AsClass().Member("type") =
        MakeEnum("Game.SlotItem+FoodType", std::string(kGameLibrary),
                 {PrimitiveType::Int64, 1ull << 40, {}});
    Value otherElement = ToValue(GoldenStats(GoldenInventory()));
    otherElement.AsClass().Member("inventory").AsArray().elements[1] = ToValue(LevelsSave{});

    // The inline case puts the array record in place of its five-byte reference, keeps the four
    // bytes of version behind it and ends with 0b. Array patches use the id at 1, rank at 6 and
    // length at 10; element patches use the object id at 1 and layout id at 5. The bytes ff ff ff
    // ff 07 spell the string length 0x7fffffff, seven bits per byte.
    const std::pair<const char*, std::string> cases[] = {
        {"inventory inline",
         Spliced(golden, reference, 5, arrayRecord).substr(0, reference + arrayRecord.size() + 4) +
             "\x0b"},
        {"unreferenced object before the array", Spliced(golden, array, 0, extraString)},
        {"unreferenced object at the end", Spliced(golden, golden.size() - 1, 0, extraString)},
        {"library declared again", Spliced(golden, array, 0, library)},
        {"library declared again, renamed",
         Spliced(golden, array, 0, Overwritten(library, 6, "X"))},
        {"reference to a missing object", Overwritten(golden, reference + 1, Le32(9))},
        {"reference back to the root", Overwritten(golden, reference + 1, Le32(1))},
        {"array id taken twice", Overwritten(golden, array + 1, Le32(1))},
        {"element id taken twice", Overwritten(golden, element + 1, Le32(-4))},
        {"an item given the enum's layout id", Overwritten(golden, element + 5, Le32(-5))},
        {"layout id never declared", Overwritten(golden, element + 5, Le32(-77))},
        {"root id names the array", Overwritten(golden, 1, Le32(3))},
        {"root id names nothing", Overwritten(golden, 1, Le32(99))},
        {"version 1.1", Overwritten(golden, 13, Le32(1))},
        {"bytes after the end", golden + "trailing"},
        {"no end", golden.substr(0, golden.size() - 1)},
        {"array length hostile", Overwritten(golden, array + 10, Le32(0x7fffffff))},
        {"array length negative", Overwritten(golden, array + 10, Le32(-1))},
        {"array length short", Overwritten(golden, array + 10, Le32(15))},
        {"array of two ranks", Overwritten(golden, array + 6, Le32(2))},
        {"member count hostile", Overwritten(golden, memberCount, Le32(0x7fffffff))},
        {"string length hostile", Overwritten(golden, nameLength, "\xff\xff\xff\xff\x07")},
        {"reordered and extra members", AsText(WriteStream(reordered))},
        {"null elements", AsText(WriteStream(nulls))},
        {"an Int16 enum", AsText(WriteStream(narrowEnum))},
        {"an enum too wide", AsText(WriteStream(wideEnum))},
        {"another record as an element", AsText(WriteStream(otherElement))},
        {"levels", ReadGolden("levels.bin")},
        {"a dictionary", ReadGolden("save_sav.bin")},
        {"empty", ""},
    };
    for (const auto& [label, bytes] : cases) {
        ExpectBothPathsAgree<StatsSave>(bytes, label);
    }
    // Picks the inline array by index, so that entry must stay first in the table. The direct path
    // has to take this layout itself, not just agree about it.
    EXPECT_TRUE(ExpectBothPathsAgree<StatsSave>(cases[0].second, "inline"));
}

TEST(NrbfDirect, TruncationsAndFlippedBytesGiveTheFullPathsOutcome) {
    for (const std::string& stream :
         {ReadGolden("player_stats.bin"), ReadGolden("player_stats_null_inventory.bin")}) {
        for (std::size_t size = 0; size < stream.size(); ++size) {
            ExpectBothPathsAgree<StatsSave>(stream.substr(0, size),
                                            "cut at " + std::to_string(size));
        }
        std::mt19937 random(7);
        for (int i = 0; i < 3000; ++i) {
            std::string damaged = stream;
            // The right-hand side is evaluated first, so the first draw gives the new byte and the
            // second its position. The byte may equal the old one, which leaves the stream intact;
            // both paths must agree then too.
            damaged[random() % damaged.size()] = static_cast<char>(random() & 0xff);
            ExpectBothPathsAgree<StatsSave>(damaged, "flip " + std::to_string(i));
        }
    }
    // These bytes are cut but not altered at random: a changed float could become NaN, which is
    // unequal to itself, so identical outcomes would compare as different.
    const std::string wide = AsText(
        Encode(Wide{{FoodType::DRINK, 4}, "wide", true, -5, 7, 0.5f, 2.25, {FoodType::SOLID}}));
    for (std::size_t size = 0; size < wide.size(); ++size) {
        ExpectBothPathsAgree<Wide>(wide.substr(0, size), "wide cut at " + std::to_string(size));
    }
}

}  // namespace
