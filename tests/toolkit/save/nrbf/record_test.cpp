/*
 * Checks that records keep their content on the way to NRBF bytes and back, and that decoding
 * refuses streams that do not fit the record. A struct reaches bytes by two roads, straight
 * through Encode or through ToValue and WriteStream, and comes back by Decode from bytes or from a
 * Value; ExpectRoundTrips holds these roads to one result. Golden files pin the bytes in both
 * directions. The refusal tests take a good record or stream, damage one part and look for the
 * expected words in the FormatError. Objects inside a Value are shared handles, so damage made
 * through a reference shows in the whole graph.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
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
    // The number members need their initialisers: Wide{} is itself round-tripped and compared, and
    // an indeterminate value would make that comparison meaningless.
    bool flag = false;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    float ratio = 0;
    double precise = 0;
    std::vector<FoodType> kinds;

    static constexpr std::string_view kNrbfTypeName = "Test.Wide";
    // Pairs each name in the stream with the member it fills. A member left out here would not
    // survive the round trip of SampleWide, which gives each member a value other than its
    // default, so a new member belongs in both places.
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
    // Keeps a null array apart from an empty one: nullopt stands for null, an empty vector for an
    // array without elements. The vector also lets Tree hold its own type, since its elements live
    // outside the object.
    std::optional<std::vector<Tree>> children;

    static constexpr std::string_view kNrbfTypeName = "Test.Tree";
    static constexpr auto NrbfMembers() {
        return std::make_tuple(Field("id", &Tree::id), Field("children", &Tree::children));
    }
    bool operator==(const Tree&) const = default;
};

TEST(NrbfRecord, GoldenFilesDecodeToTheListedRecords) {
    EXPECT_EQ(Decode<StatsSave>(ReadGolden("player_stats.bin")), GoldenStats(GoldenInventory()));
    // An empty inventory and a null one are different streams and must stay different records, so
    // each has its own golden file.
    EXPECT_EQ(Decode<StatsSave>(ReadGolden("player_stats_empty_inventory.bin")),
              GoldenStats(std::vector<ItemData>{}));
    EXPECT_EQ(Decode<StatsSave>(ReadGolden("player_stats_null_inventory.bin")),
              GoldenStats(std::nullopt));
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
    // The item type 77 has to come back as 77: an enum is carried as its number, and a number
    // without a name is no error.
    return {std::numeric_limits<std::int32_t>::min(), -1,
            std::vector<ItemData>{{static_cast<FoodType>(77), -5}},
            std::numeric_limits<std::int32_t>::max()};
}

// A value in every kind of member the record layer knows.
Wide SampleWide() {
    // The values are picked to show a member handled too narrowly: -(1ll << 40) needs more than 32
    // bits, 200 is past the 127 of a signed byte, -1e300 is out of a float's range, and the string
    // holds a two-byte UTF-8 character, so it has 5 characters but 6 bytes. 0.25f is exact in
    // binary, so plain equality is fair.
    return {{FoodType::DRINK, 4},
            "h\xc3\xa9llo",
            true,
            -(1ll << 40),
            200,
            0.25f,
            -1e300,
            {FoodType::SOLID, FoodType::EMPTY}};
}

template <class T>
void ExpectRoundTrips(const T& record) {
    // The direct encoder and the generic writer must agree byte for byte. The lines after that
    // decode the model without any bytes, then a model parsed from the bytes, and at last bytes
    // written again from that parsed model, so a failure tells which step lost something.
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

TEST(NrbfRecord, MembersAreFoundByNameInAnyOrderAndExtrasIgnored) {
    // Neither position nor count matches LevelsSave: a string comes first and version stands
    // before level. Decoding by position would fail or give {9, 4} instead of {4, 9}. The second
    // check sends the same object through bytes, where the names come from the stream.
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
    // A reference into the shared graph, so both replacements of the type below change stats
    // itself, which is then written anew for each check.
    Value& item = stats.AsClass().Member("inventory").AsArray().elements[0];
    // The underlying type is Int16 here, yet its value 2 must read as DRINK.
    item.AsClass().Member("type") = MakeEnum("Game.SlotItem+FoodType", std::string(kGameLibrary),
                                             {PrimitiveType::Int16, 2, {}});
    EXPECT_EQ(Decode<StatsSave>(WriteStream(stats)).inventory->at(0).type, FoodType::DRINK);
    // 1 << 40 has its low 32 bits all zero, so cutting it down would quietly give 0. It must be
    // refused instead.
    item.AsClass().Member("type") = MakeEnum("Game.SlotItem+FoodType", std::string(kGameLibrary),
                                             {PrimitiveType::Int64, 1ull << 40, {}});
    EXPECT_THROW(Decode<StatsSave>(WriteStream(stats)), FormatError);
}

// Gives one member a new declared type and value, so that the damage can also be written.
void Retype(ClassObject& root, std::string_view member, TypeInfo type, Value value) {
    // The declared type belongs to the object's member list, and assigning through Member would
    // change the value alone; the writer refuses a value that contradicts its declared type. So
    // the list is built again in the same order with one entry swapped. A name that is not found
    // leaves the members as they were.
    std::vector<ClassObject::NamedMember> members;
    for (std::size_t i = 0; i < root.MemberCount(); ++i) {
        const MemberInfo& info = root.MemberInfoAt(i);
        if (info.name == member) {
            members.push_back({info.name, type, value});
        } else {
            members.push_back({info.name, info.type, root.ValueAt(i)});
        }
    }
    // Assigns into the existing object instead of replacing the handle, so a Value that already
    // holds this object sees the new members.
    root = *ClassObject::Make(root.Name(), root.Library(), std::move(members), true);
}

struct Strictness {
    const char* name;
    // Changes the root object in place. The test builds a fresh graph for each case, so damage
    // does not carry over to the next one.
    std::function<void(ClassObject& root)> damage;
    // Looked for as a part of the error text, so it may leave out whatever comes before or after.
    const char* message;
};

const Strictness kStrictness[] = {
    {"MissingMember",
     [](ClassObject& root) {
         // Keeps score alone, so the lookup of value is the one that has to fail and be named.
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
         // The bad element sits at index 1, after a good one, so the message must carry the real
         // index and not just the first.
         root.Member("inventory").AsArray().elements[1] = ToValue(LevelsSave{});
     },
     "element 1: expected Game.PlayerStats+ItemData but the stream holds "
     "Game.LevelSettings+SaveData"},
    {"WrongEnumType",
     [](ClassObject& root) {
         // The number 1 and its Int32 type would be fine; the enum's type name is the sole
         // difference.
         root.Member("inventory").AsArray().elements[0].AsClass().Member("type") =
             MakeEnum("Game.Other", std::string(kGameLibrary), {PrimitiveType::Int32, 1, {}});
     },
     "member 'type' of Game.PlayerStats+ItemData: expected Game.SlotItem+FoodType but the stream "
     "holds Game.Other"},
    {"WrongLibrary",
     [](ClassObject& root) {
         // The type name is right but the member list is empty, so the expected text appears only
         // if the library is checked before the members are looked up.
         root = *ClassObject::Make(root.Name(), "Other, Version=1.0.0.0", {}, true);
     },
     "from library"},
    {"NullForAStruct",
     [](ClassObject& root) { root.Member("inventory").AsArray().elements[0] = Value::Null(); },
     "element 0: expected Game.PlayerStats+ItemData but the stream holds null"},
};

// gtest finds this by argument lookup when it prints a parameter; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const Strictness& c, std::ostream* os) {
    *os << c.name;
}

class NrbfStrictness : public testing::TestWithParam<Strictness> {};

TEST_P(NrbfStrictness, DecodeRefusesAndNamesTheMember) {
    Value root = ToValue(GoldenStats(GoldenInventory()));
    GetParam().damage(root.AsClass());
    // Each damaged graph is decoded twice, as a model and after a trip through bytes, and both
    // must give the same message. WriteStream runs inside the lambda, so an error it throws is
    // held to that message too.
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

// The case names become parts of test names, which gtest limits to letters, digits and underscores
// and requires to be unique.
INSTANTIATE_TEST_SUITE_P(Table, NrbfStrictness, testing::ValuesIn(kStrictness),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NrbfRecord, AnotherRecordTypeIsRefusedNamingBothTypes) {
    try {
        Decode<StatsSave>(ReadGolden("levels.bin"));
        FAIL() << "levels.bin was decoded as player stats";
    } catch (const FormatError& error) {
        // Compares the whole message, where the table above looks for a part of it, so both type
        // names and their order are fixed here.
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
    // Covers a null and an empty list of children side by side, one level down.
    ExpectRoundTrips(Tree{1, std::vector<Tree>{{2, std::nullopt}, {3, std::vector<Tree>{}}}});

    // The root's children array holds the root itself: decoding must stop, not recurse forever.
    const Value root = ToValue(Tree{1, std::vector<Tree>{{2, std::nullopt}}});
    // Makes the root a class instead of a struct, so the element inside its own array can be
    // written as a reference to an object already in the stream.
    root.AsClass().SetValueType(false);
    root.AsClass().Member("children").AsArray().elements[0] = root;
    const std::vector<std::byte> bytes = WriteStream(root);
    root.AsClass().Member("children") = Value::Null();  // break the cycle so it can be freed
    // The two readers stop for different reasons. ReadStream refuses the cycle while it builds a
    // graph; the typed decode follows the reference into a new Tree each time and must end at its
    // depth limit, which the message names.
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

    // The order matters: half a stream comes first, then a good read, then a larger stream, then
    // another record type, and the stats once more. Each good result follows a read that left
    // something different behind.
    EXPECT_THROW(Decode<StatsSave>(stats.substr(0, stats.size() / 2)), FormatError);
    EXPECT_EQ(Decode<StatsSave>(stats), expected);
    EXPECT_NO_THROW(ReadStream(inventory));
    EXPECT_EQ(Decode<Wide>(wideBytes), wide);
    EXPECT_EQ(Decode<StatsSave>(stats), expected);
    EXPECT_TRUE(Equivalent(ReadStream(AsText(wideBytes)), ToValue(wide)));
}

}  // namespace

// Decode takes every shape of stream a writer may give, and refuses damage that only the
// stats record's own layout can tell.
namespace {

std::string Spliced(std::string_view bytes, std::size_t at, std::size_t count,
                    std::string_view with) {
    // Cuts count bytes at the offset and puts the new ones there: offset 2, count 3 and "XY" turn
    // "abcdef" into "abXYf". A count of 0 inserts. Offsets past the end throw std::out_of_range.
    std::string out(bytes.substr(0, at));
    out.append(with);
    out.append(bytes.substr(at + count));
    return out;
}

std::string Overwritten(std::string_view bytes, std::size_t at, std::string_view with) {
    // Replaces as many bytes as it writes, so the length and the offsets behind the change stay
    // valid.
    return Spliced(bytes, at, with.size(), with);
}

std::string Le32(std::int32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first: 300 becomes 2c 01 00 00. The unsigned cast keeps the sign out of the
        // shift, so -1 gives four ff bytes.
        out[static_cast<std::size_t>(i)] =
            static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff);
    }
    return out;
}

// Where the golden stats stream keeps the parts the cases below move or damage.
struct StatsLandmarks {
    // Must stay the first member, because the ones below are initialised from it in order of
    // declaration.
    std::string golden = ReadGolden("player_stats.bin");
    // The explicit length of 5 is needed: the pattern holds zero bytes, and a string built from
    // the bare literal would end at the first. The reference and the array record share id 3,
    // which is how the inventory is found.
    std::size_t reference = golden.find(std::string("\x09\x03\x00\x00\x00", 5));
    std::size_t array = golden.find(std::string("\x07\x03\x00\x00\x00", 5));
    std::string library = golden.substr(17, 70);  // the BinaryLibrary record
};

TEST(NrbfRecord, OtherWritersShapesDecodeToTheSameRecord) {
    const StatsLandmarks at;
    // A landmark that was not found would be npos, and the offsets computed from it below would
    // mean nothing.
    ASSERT_NE(at.reference, std::string::npos);
    ASSERT_NE(at.array, std::string::npos);
    // Runs from the array to just before the closing byte, which works because the array is the
    // last record ahead of the end.
    const std::string arrayRecord = at.golden.substr(at.array, at.golden.size() - 1 - at.array);
    // A string object with id 40, to which nothing refers, and a one-byte length of 2 before its
    // text.
    const std::string extraString = std::string("\x06", 1) + Le32(40) + "\x02hi";
    const std::pair<const char*, std::string> cases[] = {
        {"inventory inline", Spliced(at.golden, at.reference, 5, arrayRecord)
                                     .substr(0, at.reference + arrayRecord.size() + 4) +
                                 "\x0b"},
        {"unreferenced object before the array", Spliced(at.golden, at.array, 0, extraString)},
        {"unreferenced object at the end",
         Spliced(at.golden, at.golden.size() - 1, 0, extraString)},
        {"library declared again", Spliced(at.golden, at.array, 0, at.library)},
        {"bytes after the end", at.golden + "trailing"},
    };
    // In the inline case the five bytes of the reference give way to the array itself. The cut
    // then keeps four bytes more, the Int32 that follows the inventory, which drops the array from
    // its old place, and the end byte is put back.
    for (const auto& [label, bytes] : cases) {
        EXPECT_EQ(Decode<StatsSave>(bytes), GoldenStats(GoldenInventory())) << label;
    }
}

TEST(NrbfRecord, DamageToTheStatsStreamIsRefusedSayingWhat) {
    const StatsLandmarks at;
    // Offset 6 of the library record is the first letter of its name, so the second declaration
    // has the same id and another name. One byte past the reference's start lies its id: 1 names
    // an object that is no array, 9 names nothing. The last case points the root id in the header
    // at 3, the array.
    const std::pair<std::string, const char*> cases[] = {
        {Spliced(at.golden, at.array, 0, Overwritten(at.library, 6, "X")),
         "declared twice with different names"},
        {Overwritten(at.golden, at.reference + 1, Le32(1)), "expected an array"},
        {Overwritten(at.golden, at.reference + 1, Le32(9)), "reference to object id 9"},
        {Overwritten(at.golden, 1, Le32(3)), "expected Game.PlayerStats+SaveData"},
    };
    for (const auto& [bytes, message] : cases) {
        try {
            Decode<StatsSave>(bytes);
            ADD_FAILURE() << "accepted; expected: " << message;
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
