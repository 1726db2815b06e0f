/*
 * Turns the bytes of a serialized stream into the flat tables of a Document in one forward pass,
 * then replaces object ids by node indexes. Run reads the header and then records until
 * MessageEnd; class and array records recurse through ReadValue for the values they hold. Tables
 * refer to each other by index, because nested records make them grow and move. A class or array
 * claims its slots before its values are read, which keeps them side by side. The constructor
 * resets the tables, so a Document left half filled by an exception can be parsed into again.
 */
#include "toolkit/save/nrbf/document_parser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "toolkit/save/nrbf/error.h"

namespace Veltro::SaveSystem::Nrbf {
namespace {

constexpr std::int32_t kMaxRank = 32;

std::string Hex(std::uint8_t code) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", code);
    return text;
}

// Codes 0x02 and 0x03 are class records too, but carry no member types; left out here, they end in
// RefuseRecord, which has a message for them.
bool IsClassRecord(std::uint8_t code) {
    return code == 0x01 || code == 0x04 || code == 0x05;
}

bool IsArrayRecord(std::uint8_t code) {
    return code == 0x07 || (code >= 0x0f && code <= 0x11);
}

}  // namespace

DocumentParser::DocumentParser(std::span<const std::byte> bytes, Document& doc)
    : in_(bytes), doc_(doc) {
    doc_.input = bytes;
    doc_.root = 0;
    doc_.rootSlot = {};
    doc_.nodes.clear();

    doc_.layouts.clear();
    doc_.members.clear();
    doc_.arrays.clear();
    doc_.bounds.clear();
    doc_.libraries.clear();
    doc_.nodes.reserve(bytes.size() / 16 + 4);
    // Sized once ahead, every slot zero (a null), so that a record only claims its slots; the
    // memory of an earlier stream is cleared in one go rather than slot by slot.
    const std::size_t slots = bytes.size() / 8 + 8;
    if (doc_.slots.size() < slots) {
        doc_.slots.resize(slots);
    }
    std::memset(static_cast<void*>(doc_.slots.data()), 0, doc_.slots.size() * sizeof(DocSlot));
    doc_.layouts.reserve(8);
    doc_.members.reserve(32);
    doc_.arrays.reserve(4);
    doc_.bounds.reserve(4);
    doc_.libraries.reserve(4);
    doc_.nodeIds.Reset(bytes.size() / 16 + 4);
    doc_.layoutIds.Reset(bytes.size() / 16 + 4);
}

void DocumentParser::Fail(const std::string& message, std::size_t offset) const {
    throw FormatError(message + " at offset " + std::to_string(offset));
}

void DocumentParser::Run() {
    if (in_.Remaining() == 0) {
        throw FormatError("empty stream: there is no record to read");
    }
    ReadHeader();
    for (;;) {
        const std::uint8_t code = in_.U8();
        if (code == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
            break;
        }
        if (code == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            ReadLibrary();
        } else {
            ReadTopLevel(code);
        }
    }
    // Drops the unclaimed tail, which would otherwise pass for null slots; Resolve then visits
    // claimed slots only.
    doc_.slots.resize(slotsUsed_);  // only shrinks
    // Waits for the whole stream, since a reference may name an object that comes later.
    Resolve();
}

void DocumentParser::ReadHeader() {
    const std::uint8_t code = in_.U8();
    if (code != 0) {
        Fail("not a serialized stream: the first record is " + std::string(RecordName(code)) +
                 " (" + Hex(code) + "), not SerializedStreamHeader",
             0);
    }
    rootId_ = in_.I32();
    in_.I32();  // the header id has no use outside remoting
    const std::int32_t major = in_.I32();
    const std::int32_t minor = in_.I32();
    // Offset 9 is where the major version starts: one code byte and two four-byte ids come before
    // it.
    if (major != 1 || minor != 0) {
        Fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor),
             9);
    }
}

void DocumentParser::ReadLibrary() {
    const std::size_t at = in_.Offset() - 1;
    const std::int32_t id = in_.I32();
    const std::string_view name = in_.String();
    // The same id may come again with the same name, which changes nothing; a different name is
    // refused, because layouts already read may hold the first.
    if (const std::uint32_t known = libraryIds_.Find(id); known != IdTable::kMissing) {
        if (doc_.libraries[known] != name) {
            Fail("library id " + std::to_string(id) + " declared twice with different names", at);
        }
        return;
    }
    libraryIds_.Insert(id, static_cast<std::uint32_t>(doc_.libraries.size()));
    doc_.libraries.push_back(name);
}

void DocumentParser::ReadTopLevel(std::uint8_t code) {
    const std::size_t at = in_.Offset() - 1;
    if (IsClassRecord(code)) {
        // Depth starts at 1 here and grows by one for each record nested in a value, so kMaxDepth
        // counts the outermost record too.
        ReadClass(code, 1, false);
    } else if (IsArrayRecord(code)) {
        ReadArray(code, 1, false);
    } else if (code == static_cast<std::uint8_t>(RecordType::BinaryObjectString)) {
        ReadString(false);
    } else {
        RefuseRecord(code, at, "between objects");
    }
}

void DocumentParser::RefuseRecord(std::uint8_t code, std::size_t at, std::string_view where) {
    if (code == 0x02 || code == 0x03) {
        Fail("record " + std::string(RecordName(code)) +
                 " lists members without their types, which this reader does not support",
             at);
    }
    if (code <= 0x11) {
        Fail("unexpected record " + std::string(RecordName(code)) + " " + std::string(where), at);
    }
    Fail("unknown record type " + Hex(code), at);
}

// Reads one value into a slot that its owner has claimed and that is still zero. Only a run record
// sets nullRun, so the caller passes it in as 0; a plain ObjectNull leaves both the slot and
// nullRun untouched. Class and array records recurse, through ReadMembers or ReadElements, back
// into this method.
void DocumentParser::ReadValue(std::uint32_t slot, int depth, bool inArray, std::int64_t& nullRun) {
    // Writes through the index after any nested record is read: nesting grows the table.
    for (;;) {
        const std::size_t at = in_.Offset();
        const std::uint8_t code = in_.U8();
        switch (static_cast<RecordType>(code)) {
            case RecordType::BinaryLibrary:
                // A library may be declared right before the value that needs it; the slot is
                // still owed its value, so go round again.
                ReadLibrary();
                continue;
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                SetNode(slot, ReadClass(code, depth, true));
                return;
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                SetNode(slot, ReadArray(code, depth, true));
                return;
            case RecordType::BinaryObjectString:
                SetNode(slot, ReadString(true));
                return;
            case RecordType::MemberPrimitiveTyped: {
                const PrimitiveType type = ReadPrimitiveType();
                ReadRaw(type, doc_.slots[slot]);
                return;
            }
            case RecordType::MemberReference: {
                // The target may not have been met yet, so the id is parked in node, with the
                // record's offset in bits for the error message. Resolve casts the id back to
                // signed, so negative ids survive.
                DocSlot& target = doc_.slots[slot];
                target.kind = SlotKind::Reference;
                target.bits = at;
                target.node = static_cast<std::uint32_t>(in_.I32());
                return;
            }
            case RecordType::ObjectNull:
                return;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (!inArray) {
                    Fail("null run " + std::string(RecordName(code)) + " outside an array", at);
                }
                nullRun = code == 0x0d ? in_.U8() : in_.I32();
                // Zero has to be refused: ReadElements takes a run of 0 to mean that one ordinary
                // value was read.
                if (nullRun < 1) {
                    Fail("null run of " + std::to_string(nullRun) + " elements", at);
                }
                return;
            }
            case RecordType::MessageEnd:
                Fail("MessageEnd while values are still owed", at);
            default:
                RefuseRecord(code, at, "as a value");
        }
    }
}

// Takes the slot by index, because the record just read may have moved the slot table.
inline void DocumentParser::SetNode(std::uint32_t slot, std::uint32_t node) {
    DocSlot& target = doc_.slots[slot];
    target.kind = SlotKind::Node;
    target.node = node;
}

// The head every class and array record shares: the nesting bound, then its object id. The
// node is added at once; its id is claimed by AddNode once the record's header is read.
inline std::uint32_t DocumentParser::OpenNode(NodeKind kind, int depth, bool inlineRecord,
                                              std::size_t at) {
    if (depth > kMaxDepth) {
        Fail("records nested deeper than " + std::to_string(kMaxDepth) + " levels", at);
    }
    const std::int32_t id = ReadObjectId();
    // An owner's index is lower than those of the records nested in it, and it stays valid when
    // the table moves.
    const auto index = static_cast<std::uint32_t>(doc_.nodes.size());
    DocNode& node = doc_.nodes.emplace_back();
    node.kind = kind;
    node.inlineRecord = inlineRecord;
    node.id = id;
    return index;
}

// The order of steps matters. AddNode comes before the layout is registered, so a duplicate object
// id is refused before it can reach layoutIds. Both come before the members, because a member may
// itself be a ClassWithId that names this record: the first node of a linked list declares the
// layout, and the second, nested in it, reuses it.
std::uint32_t DocumentParser::ReadClass(std::uint8_t code, int depth, bool inlineRecord) {
    const std::size_t at = in_.Offset() - 1;
    const std::uint32_t index = OpenNode(NodeKind::Class, depth, inlineRecord, at);
    std::uint32_t layout = 0;
    if (code == static_cast<std::uint8_t>(RecordType::ClassWithId)) {
        const std::int32_t metadataId = in_.I32();
        // layoutIds holds only records that declared a layout, so the id of an object that was
        // itself a ClassWithId is not found here.
        const std::uint32_t known = doc_.layoutIds.Find(metadataId);
        if (known == IdTable::kMissing) {
            Fail("ClassWithId " + std::to_string(doc_.nodes[index].id) + " refers to metadata id " +
                     std::to_string(metadataId) + ", which no earlier class record has",
                 at);
        }
        layout = known;
    } else {
        layout = ReadLayout(code == 0x04);
    }
    doc_.nodes[index].layout = layout;
    AddNode(index);
    if (code != static_cast<std::uint8_t>(RecordType::ClassWithId)) {
        doc_.layoutIds.Insert(doc_.nodes[index].id, layout);
    }
    ReadMembers(index, depth);
    return index;
}

// Layouts and members are filled where they are kept. Built aside in their narrow fields and
// copied in whole, each copy would wait on those stores (a store-forwarding stall per member).
std::uint32_t DocumentParser::ReadLayout(bool system) {
    const auto index = static_cast<std::uint32_t>(doc_.layouts.size());
    DocLayout& layout = doc_.layouts.emplace_back();  // nothing below adds a layout
    layout.name = in_.String();
    const std::int32_t count = ReadCount("member count");
    // Holds the count against the bytes left before any member is added: 1,000,000 members need at
    // least 2,000,000 bytes to follow.
    in_.Need(static_cast<std::size_t>(count) * 2);  // a name prefix and a type byte each
    layout.firstMember = static_cast<std::uint32_t>(doc_.members.size());
    layout.memberCount = static_cast<std::uint32_t>(count);
    ReadMemberTypes(layout);
    if (!system) {
        layout.library = Library(in_.I32());
    }
    MarkFixed(layout);
    return index;
}

// The stream gives all names, then all type bytes, then the extra information of those members
// that have some, hence three passes. For members a (Int32) and b (String) that is a, b, the two
// type bytes, then a primitive code for a alone.
void DocumentParser::ReadMemberTypes(const DocLayout& layout) {
    const std::uint32_t count = layout.memberCount;
    for (std::uint32_t i = 0; i < count; ++i) {
        doc_.members.emplace_back().name = in_.String();
    }
    // Taken only now, as adding the names may have moved the table; the passes below add no
    // member.
    DocMember* members = doc_.members.data() + layout.firstMember;
    for (std::uint32_t i = 0; i < count; ++i) {
        members[i].type.category = ReadBinaryType("invalid member type ");
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        ReadAdditionalInfo(members[i].type);
    }
}

BinaryType DocumentParser::ReadBinaryType(std::string_view refusal) {
    const std::size_t at = in_.Offset();
    const std::uint8_t category = in_.U8();
    if (category > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        Fail(std::string(refusal) + Hex(category), at);
    }
    return static_cast<BinaryType>(category);
}

// Int32 and Double together give 12 bytes; a class with no members is fixed with 0. The first
// String, Char or Decimal member ends the loop with fixed false and a partial fixedBytes, which
// means something only while fixed is true.
void DocumentParser::MarkFixed(DocLayout& layout) const {
    const DocMember* members = doc_.members.data() + layout.firstMember;
    layout.fixed = true;
    for (std::uint32_t i = 0; i < layout.memberCount && layout.fixed; ++i) {
        const std::size_t size = FixedSize(members[i].type.primitive);
        layout.fixed = members[i].type.category == BinaryType::Primitive && size != 0;
        layout.fixedBytes += static_cast<std::uint32_t>(size);
    }
}

// What follows a member's or an element's type byte, read into the type that byte gave.
void DocumentParser::ReadAdditionalInfo(DocType& type) {
    switch (type.category) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            type.primitive = ReadPrimitiveType();
            break;
        case BinaryType::SystemClass:
            type.className = in_.String();
            break;
        case BinaryType::Class:
            type.className = in_.String();
            type.library = Library(in_.I32());
            break;
        default:
            break;
    }
}

inline PrimitiveType DocumentParser::ReadPrimitiveType() {
    const std::size_t at = in_.Offset();
    const std::uint8_t code = in_.U8();
    if (!IsRawPrimitive(code)) {
        Fail("invalid primitive type " + Hex(code), at);
    }
    return static_cast<PrimitiveType>(code);
}

inline void DocumentParser::ReadRaw(PrimitiveType type, DocSlot& slot) {
    slot.kind = SlotKind::Primitive;
    slot.primitive = type;
    if (const std::size_t size = FixedSize(type); size != 0) [[likely]] {
        const std::uint64_t bits = in_.Fixed(size);
        // Any nonzero byte counts as true and is stored as 1, so equal booleans have equal bits.
        slot.bits = type == PrimitiveType::Boolean ? (bits != 0 ? 1 : 0) : bits;
        return;
    }
    const std::string_view text = type == PrimitiveType::Char ? in_.Utf8Char() : in_.String();
    // The text is not copied: bits and node become its offset and length in the input, which
    // TextOf turns back into a view.
    slot.bits =
        static_cast<std::uint64_t>(text.data() - reinterpret_cast<const char*>(doc_.input.data()));
    slot.node = static_cast<std::uint32_t>(text.size());
}

// The slots are claimed as one block before any nested record is read. If an object with three
// members takes slots 0 to 2, a two-member object nested in it gets 3 and 4, so SlotOf can index
// from firstSlot.
void DocumentParser::ReadMembers(std::uint32_t node, int depth) {
    const DocLayout& layout = doc_.layouts[doc_.nodes[node].layout];
    const std::uint32_t count = layout.memberCount;
    const DocMember* members = doc_.members.data() + layout.firstMember;
    in_.Need(count);  // every member value takes at least one byte
    const std::uint32_t first = ClaimSlots(count);
    doc_.nodes[node].firstSlot = first;
    doc_.nodes[node].slotCount = count;
    // The 7 spare bytes leave eight readable from the start of the last value even if that is a
    // single byte. Three Int32 members need 12 + 7 = 19 bytes remaining; with fewer, near the end
    // of the stream, the loop below reads them one by one.
    if (layout.fixed && in_.Remaining() >= std::size_t{layout.fixedBytes} + 7) {
        // All the values are there: read them without a check each.
        DocSlot* slots = doc_.slots.data() + first;
        for (std::uint32_t i = 0; i < count; ++i) {
            const PrimitiveType type = members[i].type.primitive;
            const std::uint64_t bits = in_.FixedUnchecked(FixedSize(type));
            slots[i].kind = SlotKind::Primitive;
            slots[i].primitive = type;
            slots[i].bits = type == PrimitiveType::Boolean ? (bits != 0 ? 1 : 0) : bits;
        }
        return;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        // Nested records add members and slots: the tables are indexed afresh each time.
        const DocType& type = members[i].type;
        if (type.category == BinaryType::Primitive) {
            ReadRaw(type.primitive, doc_.slots[first + i]);
        } else {
            std::int64_t unused = 0;
            ReadValue(first + i, depth + 1, false, unused);
            // The nested record may have declared layouts, which can move both tables; the layout
            // reference above may dangle by now, so start from the node again.
            members = doc_.members.data() + doc_.layouts[doc_.nodes[node].layout].firstMember;
        }
    }
}

inline std::uint32_t DocumentParser::ClaimSlots(std::uint32_t count) {
    const std::uint32_t first = slotsUsed_;
    if (count > doc_.slots.size() - first) {
        // Doubles unless one record needs more: with 40 slots, 38 of them used, a claim of 10
        // grows the table to 80 and a claim of 100 to 138.
        doc_.slots.resize(std::max<std::size_t>(doc_.slots.size() * 2, first + std::size_t{count}));
    }
    slotsUsed_ += count;
    return first;
}

std::uint32_t DocumentParser::ReadArray(std::uint8_t code, int depth, bool inlineRecord) {
    const std::size_t at = in_.Offset() - 1;
    const std::uint32_t index = OpenNode(NodeKind::Array, depth, inlineRecord, at);
    doc_.nodes[index].array = static_cast<std::uint32_t>(doc_.arrays.size());
    DocArray& array = doc_.arrays.emplace_back();  // filled in place, as layouts are
    array.firstBound = static_cast<std::uint32_t>(doc_.bounds.size());
    const std::int64_t total = code == static_cast<std::uint8_t>(RecordType::BinaryArray)
                                   ? ReadBinaryArrayHead(array, at)
                                   : ReadSingleArrayHead(code, array);
    // Comes before the multiplication and the narrowing cast below, which rely on a total within
    // the cap.
    ClaimElements(doc_.nodes[index].id, total);
    // Primitive elements have no null runs, so their bytes must all be there: 1000 Int32 need
    // 4000. Char and Decimal vary in size and count as at least one byte. For other elements a few
    // bytes may stand for many nulls, so nothing can be asked in advance.
    if (array.element.category == BinaryType::Primitive) {
        in_.Need(static_cast<std::size_t>(total) *
                 std::max<std::size_t>(1, FixedSize(array.element.primitive)));
    }
    doc_.nodes[index].slotCount = static_cast<std::uint32_t>(total);
    AddNode(index);
    ReadElements(index, depth);
    return index;
}

std::int64_t DocumentParser::ReadBinaryArrayHead(DocArray& array, std::size_t at) {
    const std::uint8_t kind = in_.U8();
    if (kind > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
        Fail("invalid array type " + Hex(kind), at);
    }
    array.arrayType = static_cast<BinaryArrayType>(kind);
    const std::int64_t total = ReadBounds(array);
    array.element.category = ReadBinaryType("invalid element type ");
    ReadAdditionalInfo(array.element);
    return total;
}

std::int64_t DocumentParser::ReadSingleArrayHead(std::uint8_t code, DocArray& array) {
    const std::int32_t total = ReadCount("array length");
    doc_.bounds.push_back(total);
    if (code == static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive)) {
        array.record = ArrayRecord::SinglePrimitive;
        array.element.category = BinaryType::Primitive;
        array.element.primitive = ReadPrimitiveType();
    } else if (code == static_cast<std::uint8_t>(RecordType::ArraySingleObject)) {
        array.record = ArrayRecord::SingleObject;
        array.element.category = BinaryType::Object;
    } else {
        array.record = ArrayRecord::SingleString;
        array.element.category = BinaryType::String;
    }
    return total;
}

// Lengths go into the shared bounds table first, then the lower bounds for the offset types. A 2
// by 3 array whose indexes start at 1 and 1 pushes 2, 3, 1, 1 and returns 6.
std::int64_t DocumentParser::ReadBounds(DocArray& array) {
    const std::size_t at = in_.Offset();
    const std::int32_t rank = in_.I32();
    if (rank < 1 || rank > kMaxRank) {
        Fail("invalid array rank " + std::to_string(rank), at);
    }
    array.rank = static_cast<std::uint32_t>(rank);
    std::int64_t total = 1;
    bool empty = false;
    for (std::int32_t r = 0; r < rank; ++r) {
        const std::int32_t length = ReadCount("array length");
        doc_.bounds.push_back(length);
        // Noted apart from total, which stops being multiplied once past the cap: a zero length
        // after that still makes the array empty.
        empty = empty || length == 0;
        if (total <= kMaxArrayElements) {
            total *= length;  // stays far below overflow; anything past the cap is refused
        }
    }
    const bool offsets = array.arrayType == BinaryArrayType::SingleOffset ||
                         array.arrayType == BinaryArrayType::JaggedOffset ||
                         array.arrayType == BinaryArrayType::RectangularOffset;
    for (std::int32_t r = 0; offsets && r < rank; ++r) {
        doc_.bounds.push_back(in_.I32());
    }
    return empty ? 0 : total;
}

void DocumentParser::ClaimElements(std::int32_t id, std::int64_t count) {
    if (count > elementsLeft_) {
        throw FormatError("array " + std::to_string(id) + " declares " + std::to_string(count) +
                          " elements, more than the " + std::to_string(kMaxArrayElements) +
                          " a stream may hold in total");
    }
    elementsLeft_ -= count;
}

void DocumentParser::ReadElements(std::uint32_t node, int depth) {
    // The element type is taken by value: nested arrays grow the table.
    const DocType& element = doc_.arrays[doc_.nodes[node].array].element;
    const BinaryType category = element.category;
    const PrimitiveType primitive = element.primitive;
    const std::uint32_t total = doc_.nodes[node].slotCount;
    const std::uint32_t first = ClaimSlots(total);
    doc_.nodes[node].firstSlot = first;
    if (category == BinaryType::Primitive) {
        for (std::uint32_t i = 0; i < total; ++i) {
            ReadRaw(primitive, doc_.slots[first + i]);
        }
        return;
    }
    // With 10 elements and 7 done, a run of 3 moves i to 10 and ends the loop, while a run of 4 is
    // refused because 3 are left. The slots a run skips are already null.
    for (std::uint32_t i = 0; i < total;) {
        const std::size_t at = in_.Offset();
        std::int64_t run = 0;
        ReadValue(first + i, depth + 1, true, run);
        if (run == 0) {
            ++i;
        } else if (run > total - i) {
            Fail("null run of " + std::to_string(run) + " overshoots array " +
                     std::to_string(doc_.nodes[node].id) + ", which has " +
                     std::to_string(total - i) + " elements left",
                 at);
        } else {
            i += static_cast<std::uint32_t>(run);
        }
    }
}

// A string holds no further records, so it takes no depth and has no slots; its text is a view
// into the input.
std::uint32_t DocumentParser::ReadString(bool inlineRecord) {
    const std::int32_t id = ReadObjectId();
    const std::string_view text = in_.String();
    const auto index = static_cast<std::uint32_t>(doc_.nodes.size());
    DocNode& node = doc_.nodes.emplace_back();
    node.kind = NodeKind::String;
    node.inlineRecord = inlineRecord;
    node.id = id;
    node.text = text;
    AddNode(index);
    return index;
}

std::int32_t DocumentParser::ReadCount(std::string_view what) {
    const std::size_t at = in_.Offset();
    const std::int32_t count = in_.I32();
    if (count < 0) {
        Fail("negative " + std::string(what) + " " + std::to_string(count), at);
    }
    return count;
}

inline std::int32_t DocumentParser::ReadObjectId() {
    const std::size_t at = in_.Offset();
    const std::int32_t id = in_.I32();
    if (id == 0) {
        Fail("object id 0", at);
    }
    return id;
}

// One table serves classes, arrays and strings, so an id cannot be shared across kinds. The offset
// reported is where reading has got to, not where the record starts.
inline void DocumentParser::AddNode(std::uint32_t index) {
    const std::int32_t id = doc_.nodes[index].id;
    if (!doc_.nodeIds.Insert(id, index)) {
        Fail("duplicate object id " + std::to_string(id), in_.Offset());
    }
}

// Must be called right after the id is read: the error offset steps back over its four bytes.
inline std::string_view DocumentParser::Library(std::int32_t id) {
    const std::uint32_t found = libraryIds_.Find(id);
    if (found == IdTable::kMissing) {
        Fail("library id " + std::to_string(id) + " used before any BinaryLibrary declares it",
             in_.Offset() - 4);
    }
    return doc_.libraries[found];
}

// Turns ids into node indexes: a slot referring to id 40, held by the third node, goes from
// Reference 40 to Node 2. Null, Primitive and Node slots are left alone. Cycles pass unnoticed
// here; finding them is left to the graph check.
void DocumentParser::Resolve() {
    const std::uint32_t root = doc_.nodeIds.Find(rootId_);
    if (root == IdTable::kMissing) {
        throw FormatError("no root object: id " + std::to_string(rootId_) +
                          " never appears in the stream");
    }
    doc_.root = root;
    doc_.rootSlot.kind = SlotKind::Node;
    doc_.rootSlot.node = root;
    for (DocSlot& slot : doc_.slots) {
        if (slot.kind != SlotKind::Reference) {
            continue;
        }
        const auto refId = static_cast<std::int32_t>(slot.node);
        const std::uint32_t target = doc_.nodeIds.Find(refId);
        if (target == IdTable::kMissing) {
            Fail("reference to object id " + std::to_string(refId) +
                     ", which never appears in the stream,",
                 slot.bits);
        }
        slot.kind = SlotKind::Node;
        slot.node = target;
    }
}

}  // namespace Veltro::SaveSystem::Nrbf
