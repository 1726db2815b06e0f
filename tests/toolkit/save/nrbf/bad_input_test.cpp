/*
 * Feeds damaged and contradictory streams to the reader and requires a FormatError rather than a
 * crash or a made-up value. Small builders write records by hand or patch a golden file, and a
 * table pairs each result with a fragment of the expected message. One parameterised test runs the
 * table through both ReadStream and Decode. The remaining tests cut the golden file at every
 * length and throw seeded random damage at the reader, where acceptance is allowed if the value
 * survives being written and read again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/toolkit/save/nrbf/test_records.h"
#include "toolkit/save/nrbf/byte_sink.h"
#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/nrbf/reader.h"
#include "toolkit/save/nrbf/writer.h"

namespace {

using namespace Veltro::SaveSystem::Nrbf;
using NrbfTest::AsText;
using NrbfTest::ReadGolden;

// A stream under construction: the header (root id 1) and the game library as id 2.
ByteSink Start() {
    ByteSink out;
    out.Header();
    out.U8(0x0c);
    out.I32(2);
    // The library record has to precede the class records, since OpenHolder names it by id 2.
    out.String(kGameLibrary);
    return out;
}

// A class record "N" with one Object-typed member "m"; its value follows.
void OpenHolder(ByteSink& out, std::int32_t id) {
    out.U8(0x05);
    out.I32(id);
    out.String("N");
    out.I32(1);
    out.String("m");
    out.U8(0x02);
    out.I32(2);
}

// Fills a member's place with an object id. The object may appear later in the stream, as in
// Cycle.
void Reference(ByteSink& out, std::int32_t id) {
    out.U8(0x09);
    out.I32(id);
}

// Closes the stream with MessageEnd, so that the reader meets the intended defect and not a
// missing end.
std::string Finish(ByteSink out) {
    out.U8(0x0b);
    return AsText(out.Take());
}

// A copy with `with` written over it at `at`. Built in a local and copied into, rather than
// patched with std::string::replace and returned from a by-value parameter: GCC 12 at -O3 warns
// falsely about both.
std::string Patched(std::string_view bytes, std::size_t at, std::string_view with) {
    std::string patched(bytes);
    // Text that overhangs the end lengthens the copy: two bytes written at offset 5 of a 6-byte
    // stream give 7.
    if (at + with.size() > patched.size())
        patched.resize(at + with.size());
    std::copy(with.begin(), with.end(), patched.begin() + static_cast<std::ptrdiff_t>(at));
    return patched;
}

std::string DeepNesting(int levels) {
    ByteSink out = Start();
    OpenHolder(out, 1);
    for (int i = 0; i < levels; ++i) {
        out.U8(0x01);  // ClassWithId reusing the holder's layout, nested in the previous one
        // Ids run -10, -11 and so on, so they never collide with the root's 1 or the library's 2.
        out.I32(-(i + 10));
        out.I32(1);
    }
    // One null fills the innermost member, which completes all the enclosing records at once.
    out.U8(0x0a);
    return Finish(std::move(out));
}

std::string ReferenceTo(std::int32_t target) {
    ByteSink out = Start();
    OpenHolder(out, 1);
    Reference(out, target);
    return Finish(std::move(out));
}

// No class record comes first, so whatever metadata id is given has no layout to refer to.
std::string ClassWithIdTo(std::int32_t metadata) {
    ByteSink out = Start();
    out.U8(0x01);
    out.I32(1);
    out.I32(metadata);
    return Finish(std::move(out));
}

// The length prefix is written raw instead of through String, so it can disagree with the text: a
// prefix of 100 before three letters, for example.
std::string StringRecord(std::string_view lengthBytes, std::string_view text) {
    ByteSink out;
    out.Header();
    out.U8(0x06);
    out.I32(1);
    out.Raw(lengthBytes);
    out.Raw(text);
    return Finish(std::move(out));
}

std::string Cycle() {
    ByteSink out = Start();
    OpenHolder(out, 1);
    // Object 1 points to 3 and object 3 back to 1. Both ids exist, so only following the
    // references reveals the fault.
    Reference(out, 3);
    out.U8(0x01);
    out.I32(3);
    out.I32(1);
    Reference(out, 1);
    return Finish(std::move(out));
}

// Unlike DeepNesting, the records lie side by side and the depth appears only when references are
// followed. A length of 2 gives 1 to 3 to 4 to 5, where 5 holds null.
std::string ReferenceChain(int length) {
    ByteSink out = Start();
    OpenHolder(out, 1);
    Reference(out, 3);
    for (int i = 0; i < length; ++i) {
        out.U8(0x01);
        out.I32(3 + i);
        out.I32(1);
        Reference(out, 4 + i);
    }
    out.U8(0x01);
    out.I32(3 + length);
    out.I32(1);
    out.U8(0x0a);
    return Finish(std::move(out));
}

std::string Holding(std::string_view valueBytes) {
    ByteSink out = Start();
    OpenHolder(out, 1);
    out.Raw(valueBytes);
    return Finish(std::move(out));
}

// The declared length is independent of the elements supplied, so the two can be made to disagree.
std::string ObjectArray(std::int32_t length, std::string_view elementBytes) {
    ByteSink out;
    out.Header();
    out.U8(0x10);
    out.I32(1);
    out.I32(length);
    out.Raw(elementBytes);
    return Finish(std::move(out));
}

// Takes ints so that values above 0x7f need no casts, and keeps zero bytes, at which a string
// built from a plain literal would stop.
std::string Bytes(std::initializer_list<int> values) {
    std::string text;
    for (const int v : values) {
        text.push_back(static_cast<char>(v));
    }
    return text;
}

// The bytes come from a function, so building the table reads no golden file. The message is a
// fragment to search for, not the whole text.
struct BadInput {
    const char* name;
    std::function<std::string()> bytes;
    const char* message;
};

// Read on first use inside a test, so that a missing file fails that test with its name.
const std::string& Stats() {
    // If the read throws, the static stays uninitialised and the next test to ask tries again.
    static const std::string bytes = ReadGolden("player_stats.bin");
    return bytes;
}

// The 17 header bytes alone, with no library record after them; NotAStream cuts off the same 0x11
// bytes.
std::string Header() {
    return Stats().substr(0, 17);
}

// Patch offsets belong to the exact bytes of the golden files and must be worked out again if
// those change. For example, 0x57 is the offset 87 quoted in the message, and 0xde holds the
// inventory's length of 16, which 0x11 raises to 17.
const BadInput kBadInputs[] = {
    {"Empty", [] { return std::string(); }, "empty stream"},
    {"NotAStream", [] { return Stats().substr(0x11); }, "not a serialized stream"},
    {"UnknownRecordType", [] { return Patched(Stats(), 0x57, "\xff"); },
     "unknown record type 0xff at offset 87"},
    {"RootReplacedByMessageEnd", [] { return Patched(Stats(), 0x57, "\x0b"); },
     "no root object: id 1"},
    {"RootRecordOfAnotherLayout", [] { return Patched(Stats(), 0x57, "\x04"); },
     "unknown record type 0x25 at offset 199"},
    {"TruncatedToHalf", [] { return Stats().substr(0, 391); }, "truncated stream at offset 391"},
    {"ArrayLengthHuge", [] { return Patched(Stats(), 0xde, "\xff\xff\xff\x7f"); },
     "declares 2147483647 elements"},
    {"ArrayLengthMinusOne", [] { return Patched(Stats(), 0xde, "\xff\xff\xff\xff"); },
     "negative array length -1"},
    {"ArrayOneLongerThanItsElements", [] { return Patched(Stats(), 0xde, "\x11"); },
     "MessageEnd while values are still owed"},
    {"NullRunOvershoots",
     [] { return Patched(ReadGolden("extra_inventory_null_slots.bin"), 0x107, "\x13"); },
     "null run of 19 overshoots array 3"},
    {"NullRunsClaimingMillions",
     [] {
         // The count, low byte first, is 0x05f5e100, or 100000000. It matches the array's length
         // exactly, so the run does not overshoot and only the limit on elements can refuse it.
         return ObjectArray(100'000'000, Bytes({0x0e, 0x00, 0xe1, 0xf5, 0x05}));
     },
     "more than the 1000000"},
    {"NullRunOutsideAnArray",
     [] {
         return Holding(Bytes({0x0d, 0x02}));
     },
     "outside an array"},
    {"NullRunOfZero",
     [] {
         return ObjectArray(2, Bytes({0x0d, 0x00}));
     },
     "null run of 0"},
    {"DeepNesting", [] { return DeepNesting(10'000); }, "nested deeper than 64 levels"},
    {"LongReferenceChain", [] { return ReferenceChain(200); },
     "object graph nested deeper than 64"},
    {"ReferenceCycle", [] { return Cycle(); }, "reference cycle"},
    {"ReferenceToMissingId", [] { return ReferenceTo(99); },
     "reference to object id 99, which never appears"},
    {"ClassWithIdToNothing", [] { return ClassWithIdTo(7); }, "refers to metadata id 7"},
    {"StringBeyondTheEnd", [] { return StringRecord("\x64", "abc"); }, "100 bytes needed"},
    {"StringLengthOfSixBytes", [] { return StringRecord("\x80\x80\x80\x80\x80\x01", ""); },
     "runs past 5 bytes"},
    {"StringLengthNegative", [] { return StringRecord("\xff\xff\xff\xff\x0f", ""); },
     "negative string length"},
    {"MembersWithoutTypes",
     [] {
         return Header() + Bytes({0x03, 1, 0, 0, 0, 1, 'N', 0, 0, 0, 0, 2, 0, 0, 0, 0x0b});
     },
     "without their types"},
    {"DuplicateObjectId",
     [] {
         // The string claims id 1, which the holder around it already has.
         return Holding(Bytes({0x06, 1, 0, 0, 0, 1, 'x'}));
     },
     "duplicate object id 1"},
    {"UnknownLibrary",
     [] {
         return Header() + Bytes({0x05, 1, 0, 0, 0, 1, 'N', 0, 0, 0, 0, 9, 0, 0, 0, 0x0b});
     },
     "library id 9 used before"},
    {"NullAsPrimitiveType",
     [] {
         return Header() + Bytes({0x0f, 1, 0, 0, 0, 5, 0, 0, 0, 0x11, 0x0b});
     },
     "invalid primitive type 0x11"},
    {"PrimitiveArrayBeyondTheEnd",
     [] {
         // The length bytes give 0x000f4240, or 1000000 elements of four bytes each, hence the
         // 4000000 in the message.
         return Header() + Bytes({0x0f, 1, 0, 0, 0, 0x40, 0x42, 0x0f, 0, 0x08, 0x0b});
     },
     "4000000 bytes needed"},
    {"UnsupportedVersion", [] { return Patched(Stats(), 9, "\x02"); },
     "unsupported stream version 2.0"},
    {"MemberReferenceBetweenObjects",
     [] {
         return Header() + Bytes({0x09, 1, 0, 0, 0, 0x0b});
     },
     "unexpected record MemberReference between objects"},
};

// GoogleTest finds this by argument lookup and shows the case's name in place of a dump of the
// struct's bytes.
void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

class NrbfBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(NrbfBadInput, IsRefusedWithAClearMessage) {
    const std::string bytes = GetParam().bytes();
    try {
        ReadStream(bytes);
        FAIL() << "the stream was accepted";
    } catch (const FormatError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
    // The typed path must refuse the stream too, though only the exception's type is checked here.
    EXPECT_THROW(Decode<NrbfTest::StatsSave>(bytes), FormatError);
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, NrbfBadInput, testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// The longest prefix lacks just the last byte. Its refusal relies on the file ending right at
// MessageEnd, because bytes after that mark are ignored.
TEST(NrbfBadInput, EveryPrefixOfTheStatsFileIsRefused) {
    for (std::size_t length = 0; length < Stats().size(); ++length) {
        const std::string prefix = Stats().substr(0, length);
        EXPECT_THROW(ReadStream(prefix), FormatError) << length;
        EXPECT_THROW(Decode<NrbfTest::StatsSave>(prefix), FormatError) << length;
    }
}

// Any outcome but a FormatError or a stream that reads back the same way is a fault.
void ExpectReadOrRefused(const std::string& bytes) {
    try {
        const Value value = ReadStream(bytes);
        // Values are compared, not bytes, so the writer may lay the stream out differently from
        // the input.
        const Value again = ReadStream(AsText(WriteStream(value)));
        EXPECT_TRUE(Equivalent(value, again));
    } catch (const FormatError&) {
    }
    try {
        Decode<NrbfTest::StatsSave>(bytes);
    } catch (const FormatError&) {
    }
}

TEST(NrbfBadInput, RandomBytesNeverCrash) {
    // The standard fixes this generator's output for a given seed, and plain remainders avoid
    // distributions, whose results vary by library. A failing round can therefore be repeated
    // anywhere.
    std::mt19937 random(1234);
    for (int round = 0; round < 2000; ++round) {
        // A valid header lets the random bytes reach the record parser; without it the stream
        // could be refused at the start.
        std::string bytes = Header();
        const int length = static_cast<int>(random() % 64);
        for (int i = 0; i < length; ++i) {
            bytes.push_back(static_cast<char>(random() % 20));  // mostly valid record bytes
        }
        ExpectReadOrRefused(bytes);
        // The same bytes again without the 17-byte header.
        ExpectReadOrRefused(bytes.substr(17));
    }
}

TEST(NrbfBadInput, DamagedGoldenFilesNeverCrash) {
    std::mt19937 random(99);
    const char* files[] = {"player_stats.bin", "save_sav.bin", "inventory.bin",
                           "extra_plain_arrays.bin", "extra_dict_mixed_values.bin"};
    for (const char* file : files) {
        const std::string golden = ReadGolden(file);
        for (int round = 0; round < 300; ++round) {
            std::string bytes = golden;
            for (int flips = 1 + static_cast<int>(random() % 3); flips > 0; --flips) {
                // One to three such writes per round. A byte may be hit twice or receive its old
                // value, so an undamaged stream is possible and may be accepted.
                bytes[random() % bytes.size()] = static_cast<char>(random());
            }
            ExpectReadOrRefused(bytes);
        }
    }
}

}  // namespace
