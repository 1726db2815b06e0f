/*
 * Serialises a graph of values into one stream of binary records. Write emits the header and the
 * root, then empties a queue of objects that were only referenced so far, and closes with the end
 * record. Strings and value types are written where they are met; other class objects and arrays
 * are replaced by a reference and queued. The maps of ids, layouts and libraries decide whether
 * something is written in full or by id. Objects and layouts are keyed by address, so the graph
 * must stay alive and unchanged while it is written.
 */
#include "toolkit/save/nrbf/writer.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "toolkit/save/nrbf/dictionary.h"
#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/nrbf/stream_writer.h"

namespace Veltro::SaveSystem::Nrbf {
namespace {

// Sharing is judged by address: two strings with equal text but separate storage get two ids.
// Callers must rule out null and primitives first, since those have no shared storage.
const void* Identity(const Value& value) {
    if (value.IsString()) {
        return value.StringRef().get();
    }
    if (value.IsClass()) {
        return value.ClassRef().get();
    }
    return value.ArrayRef().get();
}

bool HasOffsets(BinaryArrayType type) {
    return type == BinaryArrayType::SingleOffset || type == BinaryArrayType::JaggedOffset ||
           type == BinaryArrayType::RectangularOffset;
}

// The record an array can really be written as: the compact ones only fit plain vectors.
ArrayRecord RecordFor(const ArrayObject& array) {
    // The record stored in the array is only a preference. One marked SingleObject whose elements
    // are declared String, or whose type is SingleOffset, falls back to Binary, which can state
    // any rank, bounds and element type.
    const BinaryType category = array.elementType.category;
    const bool plain = array.lengths.size() == 1 && array.arrayType == BinaryArrayType::Single;
    if (plain &&
        ((array.record == ArrayRecord::SinglePrimitive && category == BinaryType::Primitive) ||
         (array.record == ArrayRecord::SingleObject && category == BinaryType::Object) ||
         (array.record == ArrayRecord::SingleString && category == BinaryType::String))) {
        return array.record;
    }
    return ArrayRecord::Binary;
}

void CheckShape(const ArrayObject& array) {
    // The elements must fill the shape exactly: lengths {2, 3} need six. An array with no lengths
    // counts as empty, not as a single cell.
    std::uint64_t total = array.lengths.empty() ? 0 : 1;
    for (const std::int32_t length : array.lengths) {
        if (length < 0) {
            throw FormatError("an array length is negative");
        }
        total = std::min<std::uint64_t>(total * static_cast<std::uint64_t>(length), 1ull << 40);
    }
    if (total != array.elements.size() || array.lengths.size() > 32) {
        throw FormatError("an array's lengths do not match its " +
                          std::to_string(array.elements.size()) + " elements");
    }
    // The stream carries no separate count of bounds, so a reader takes one per rank; a different
    // number would shift everything after them.
    if (HasOffsets(array.arrayType) && array.lowerBounds.size() != array.lengths.size()) {
        throw FormatError("an offset array needs one lower bound per rank");
    }
}

// A dictionary that has pairs but a HashSize of 0 is read back empty by the runtime.
std::optional<std::size_t> HashSizeToMend(const ClassObject& object) {
    // Returns the index of the HashSize member to replace, or nothing when the object is not a
    // system dictionary, has no pairs, or already holds a nonzero size.
    if (!object.IsSystem() || object.Name() != kDictionaryType) {
        return std::nullopt;
    }
    const auto hashSize = object.Layout().IndexOf("HashSize");
    const Value* pairs = object.Find("KeyValuePairs");
    if (!hashSize || pairs == nullptr || !pairs->IsArray() || pairs->AsArray().Size() == 0) {
        return std::nullopt;
    }
    // Only a member declared as a plain Int32 is written raw; any other is left as it is.
    const TypeInfo& declared = object.MemberInfoAt(*hashSize).type;
    if (declared.category != BinaryType::Primitive || declared.primitive != PrimitiveType::Int32) {
        return std::nullopt;
    }
    const Value& size = object.ValueAt(*hashSize);
    if (!size.IsPrimitive(PrimitiveType::Int32) || size.AsInt32() != 0) {
        return std::nullopt;
    }
    return hashSize;
}

// Makes in memory the change WriteClass makes on output. An object enters `seen` before its
// members are visited, which ends cycles and handles shared objects once.
void MendGraph(const Value& value, std::set<const void*>& seen) {
    if (value.IsClass()) {
        ClassObject& object = value.AsClass();
        if (!seen.insert(&object).second) {
            return;
        }
        if (const auto mend = HashSizeToMend(object)) {
            object.ValueAt(*mend) =
                Value::Int32(DictionaryHashSize(object.Member("KeyValuePairs").AsArray().Size()));
        }
        for (std::size_t i = 0; i < object.MemberCount(); ++i) {
            MendGraph(object.ValueAt(i), seen);
        }
    } else if (value.IsArray()) {
        ArrayObject& array = value.AsArray();
        if (!seen.insert(&array).second) {
            return;
        }
        for (const Value& element : array.elements) {
            MendGraph(element, seen);
        }
    }
}

}  // namespace

// Changes the objects behind `root` even though the reference is const, because the value only
// points to them; other holders of those objects see the new HashSize too.
void ApplyWriterMends(const Value& root) {
    std::set<const void*> seen;
    MendGraph(root, seen);
}

std::vector<std::byte> StreamWriter::Write(const Value& root) {
    if (root.IsNull() || root.IsPrimitive()) {
        throw FormatError(
            "the root of a stream must be a class object, an array or a string, not " +
            root.Describe());
    }
    // The header is not told the root's id, so the root must draw from NextId before any library
    // or member does.
    out_.Header();
    const std::int32_t rootId = NextId();
    // Registered before the root is written, so that a member pointing back to it becomes a
    // reference instead of a second copy.
    ids_[Identity(root)] = rootId;
    WriteObject(root, rootId, 1);
    while (!queue_.empty()) {
        // The entry is taken out and popped before it is written, because writing it may append
        // more objects to the queue. Depth starts again at 1, so the limit counts inline nesting
        // only, not the length of a chain of references.
        const auto [object, id] = std::move(queue_.front());
        queue_.pop_front();
        WriteObject(object, id, 1);
    }
    out_.U8(0x0b);
    return out_.Take();
}

void StreamWriter::WriteObject(const Value& object, std::int32_t id, int depth) {
    if (object.IsClass()) {
        WriteClass(object.AsClass(), id, depth);
    } else if (object.IsArray()) {
        WriteArray(object.AsArray(), id, depth);
    } else {
        out_.U8(0x06);
        out_.I32(id);
        out_.String(object.AsString());
    }
}

void StreamWriter::WriteClass(const ClassObject& object, std::int32_t id, int depth) {
    // Depth 64 is still written; 65 throws.
    if (depth > kMaxDepth) {
        throw FormatError("object graph nested deeper than " + std::to_string(kMaxDepth) +
                          " levels");
    }
    const ClassLayout& layout = object.Layout();
    WriteClassHeader(layout, id);
    const auto mend = HashSizeToMend(object);
    // Values follow in layout order without names, so a reader depends wholly on the types given
    // in the class header.
    for (std::size_t i = 0; i < layout.members.size(); ++i) {
        const TypeInfo& type = layout.members[i].type;
        const Value& value = object.ValueAt(i);
        // An empty `mend` equals no index. The corrected size goes to the stream only; the object
        // keeps its 0.
        if (mend == i) {
            out_.I32(DictionaryHashSize(object.Member("KeyValuePairs").AsArray().Size()));
        } else if (type.category == BinaryType::Primitive) {
            // WriteRaw would refuse the value as well, but only here can the message name the
            // member and its class.
            if (!value.IsPrimitive(type.primitive)) {
                throw FormatError("member '" + layout.members[i].name + "' of " + layout.name +
                                  " is declared " + std::string(PrimitiveName(type.primitive)) +
                                  " but holds " + value.Describe());
            }
            WriteRaw(type.primitive, value);
        } else {
            WriteRecordValue(value, depth + 1);
        }
    }
}

void StreamWriter::WriteClassHeader(const ClassLayout& layout, std::int32_t id) {
    // A layout written before (or an equal one) has had its libraries written with it.
    if (const std::int32_t* metadata = WrittenLayout(layout)) {
        // A repeated layout costs three fields: this code, the object's own id and the id of the
        // object that first carried the layout. If object 1 introduced it, object 5 is written as
        // 0x01, 5, 1.
        out_.U8(0x01);
        out_.I32(id);
        out_.I32(*metadata);
        return;
    }
    // Library records must come out before the class record begins, since that record refers to
    // them by id and cannot be interrupted.
    if (!layout.library.empty()) {
        EnsureLibrary(layout.library);
    }
    for (const MemberInfo& member : layout.members) {
        if (member.type.category == BinaryType::Class) {
            EnsureLibrary(member.type.library);
        }
    }
    // A system class has no library, so its record, 0x04, leaves out the library id that ends a
    // 0x05 record.
    out_.U8(layout.library.empty() ? 0x04 : 0x05);
    out_.I32(id);
    out_.String(layout.name);
    out_.I32(static_cast<std::int32_t>(layout.members.size()));
    // The format groups this data: all names, then all categories, then the extra type data, hence
    // three passes over the members.
    for (const MemberInfo& member : layout.members) {
        out_.String(member.name);
    }
    for (const MemberInfo& member : layout.members) {
        out_.U8(static_cast<std::uint8_t>(member.type.category));
    }
    for (const MemberInfo& member : layout.members) {
        WriteAdditionalInfo(member.type);
    }
    if (!layout.library.empty()) {
        out_.I32(LibraryId(layout.library));
    }
    // Recorded before WriteClass writes the members, so a nested object of the same class can
    // already use the short form. A value type's id is stored with its minus sign.
    layoutIds_[&layout] = id;
    layoutsByName_.emplace(layout.name, std::make_pair(&layout, id));
}

void StreamWriter::WriteArray(const ArrayObject& array, std::int32_t id, int depth) {
    if (depth > kMaxDepth) {
        throw FormatError("object graph nested deeper than " + std::to_string(kMaxDepth) +
                          " levels");
    }
    // Shape and library are settled before the array's first byte: the header relies on both, and
    // WriteAdditionalInfo looks the library up without adding it.
    CheckShape(array);
    if (array.elementType.category == BinaryType::Class) {
        EnsureLibrary(array.elementType.library);
    }
    WriteArrayHeader(array, id, RecordFor(array));
    WriteElements(array, depth);
}

void StreamWriter::WriteArrayHeader(const ArrayObject& array, std::int32_t id, ArrayRecord record) {
    // Indexed by ArrayRecord, so the order here must match that enum: Binary, SinglePrimitive,
    // SingleObject, SingleString.
    static constexpr std::uint8_t kCodes[] = {0x07, 0x0f, 0x10, 0x11};
    out_.U8(kCodes[static_cast<int>(record)]);
    out_.I32(id);
    // Compact records hold a single length and no rank or category. RecordFor picks them only for
    // one-dimensional arrays, so `lengths[0]` exists.
    if (record != ArrayRecord::Binary) {
        out_.I32(array.lengths[0]);
        if (record == ArrayRecord::SinglePrimitive) {
            WriteAdditionalInfo(array.elementType);
        }
        return;
    }
    out_.U8(static_cast<std::uint8_t>(array.arrayType));
    out_.I32(static_cast<std::int32_t>(array.lengths.size()));
    for (const std::int32_t length : array.lengths) {
        out_.I32(length);
    }
    if (HasOffsets(array.arrayType)) {
        for (const std::int32_t bound : array.lowerBounds) {
            out_.I32(bound);
        }
    }
    out_.U8(static_cast<std::uint8_t>(array.elementType.category));
    WriteAdditionalInfo(array.elementType);
}

void StreamWriter::WriteElements(const ArrayObject& array, int depth) {
    // Primitive elements are packed back to back with no record codes, so a null among them cannot
    // be expressed and makes WriteRaw throw.
    if (array.elementType.category == BinaryType::Primitive) {
        for (const Value& element : array.elements) {
            WriteRaw(array.elementType.primitive, element);
        }
        return;
    }
    // Nulls are counted and written as one run before the next element. A, null, null, B, null
    // gives A, a run of 2, B, then a single null.
    std::size_t nulls = 0;
    for (const Value& element : array.elements) {
        if (element.IsNull()) {
            ++nulls;
            continue;
        }
        WriteNullRun(nulls);
        nulls = 0;
        WriteRecordValue(element, depth + 1);
    }
    // Writes the nulls that end the array, which no later element would flush.
    WriteNullRun(nulls);
}

// A count of 0 writes nothing. The short run keeps its count in one byte, so 255 is its largest
// and 256 already needs the four-byte form.
void StreamWriter::WriteNullRun(std::size_t count) {
    if (count == 1) {
        out_.U8(0x0a);
    } else if (count > 1 && count < 256) {
        out_.U8(0x0d);
        out_.U8(static_cast<std::uint8_t>(count));
    } else if (count >= 256) {
        out_.U8(0x0e);
        out_.I32(static_cast<std::int32_t>(count));
    }
}

void StreamWriter::WriteRecordValue(const Value& value, int depth) {
    if (value.IsNull()) {
        out_.U8(0x0a);
        return;
    }
    // The slot is not declared primitive, so the value must bring its own type byte along.
    if (value.IsPrimitive()) {
        out_.U8(0x08);
        WriteAdditionalInfo(TypeInfo::Primitive(value.AsPrimitive().type));
        WriteRaw(value.AsPrimitive().type, value);
        return;
    }
    const void* identity = Identity(value);
    if (const auto known = ids_.find(identity); known != ids_.end()) {
        out_.U8(0x09);
        out_.I32(known->second);
        return;
    }
    // A string is written in full at its first use; later uses of the same storage find its id
    // above and become references.
    if (value.IsString()) {
        const std::int32_t id = NextId();
        ids_[identity] = id;
        WriteObject(value, id, depth);
    } else if (value.IsClass() && value.AsClass().IsValueType()) {
        // Inline value types take negative ids from the same counter, so a drawn 7 becomes -7 and
        // still collides with no other object.
        const std::int32_t id = -NextId();
        // An object held by this value alone sits nowhere else in the graph, so it is never met
        // again and needs no entry: a record's items and enums, which are most objects written.
        if (value.ClassRef().use_count() > 1) {
            ids_[identity] = id;
        }
        WriteClass(value.AsClass(), id, depth);
    } else {
        // Only a reference goes out here, and the object follows from the loop in Write. This
        // keeps long linked chains from nesting. The id is registered at once, so further
        // references met before then reuse it and queue nothing.
        const std::int32_t id = NextId();
        ids_[identity] = id;
        queue_.emplace_back(value, id);
        out_.U8(0x09);
        out_.I32(id);
    }
}

void StreamWriter::WriteRaw(PrimitiveType type, const Value& value) {
    if (!value.IsPrimitive(type)) {
        throw FormatError("a member or element declared " + std::string(PrimitiveName(type)) +
                          " holds " + value.Describe());
    }
    const Primitive& primitive = value.AsPrimitive();
    // Decimal and Char have no fixed size, so they are written from `text`; every other type is
    // written from `bits`, cut to its width.
    if (type == PrimitiveType::Decimal) {
        out_.String(primitive.text);
    } else if (type == PrimitiveType::Char) {
        // Only the length is checked, as one UTF-8 character takes one to four bytes.
        if (primitive.text.empty() || primitive.text.size() > 4) {
            throw FormatError("a Char must hold one UTF-8 encoded character");
        }
        out_.Raw(primitive.text);
    } else {
        out_.Fixed(primitive.bits, FixedSize(type));
    }
}

void StreamWriter::WriteAdditionalInfo(const TypeInfo& type) {
    switch (type.category) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            // Null and String are refused here, where the type is declared, before a value of that
            // type reaches WriteRaw.
            if (!IsRawPrimitive(static_cast<std::uint8_t>(type.primitive))) {
                throw FormatError("primitive type " + std::string(PrimitiveName(type.primitive)) +
                                  " cannot be written as a raw value");
            }
            out_.U8(static_cast<std::uint8_t>(type.primitive));
            break;
        case BinaryType::SystemClass:
            out_.String(type.className);
            break;
        case BinaryType::Class:
            out_.String(type.className);
            out_.I32(LibraryId(type.library));
            break;
        // Strings, objects and arrays of them are fully described by their category, so nothing
        // follows it.
        default:
            break;
    }
}

// Writes a library record the first time a name is needed. It emits a whole record, so call it
// only between records. Library ids share the counter used for objects.
void StreamWriter::EnsureLibrary(const std::string& library) {
    if (libraries_.contains(library)) {
        return;
    }
    const std::int32_t id = NextId();
    libraries_.emplace(library, id);
    out_.U8(0x0c);
    out_.I32(id);
    out_.String(library);
}

std::int32_t StreamWriter::LibraryId(const std::string& library) const {
    // Throws std::out_of_range unless EnsureLibrary has run for this name.
    return libraries_.at(library);
}

const std::int32_t* StreamWriter::WrittenLayout(const ClassLayout& layout) const {
    // The address lookup settles objects sharing one layout. Failing that, layouts of the same
    // name are compared in full, library and members included, so equal layouts built separately
    // still share one header while differing ones get their own.
    if (const auto known = layoutIds_.find(&layout); known != layoutIds_.end()) {
        return &known->second;
    }
    const auto [first, last] = layoutsByName_.equal_range(layout.name);
    for (auto it = first; it != last; ++it) {
        if (*it->second.first == layout) {
            return &it->second.second;
        }
    }
    return nullptr;
}

std::vector<std::byte> WriteStream(const Value& root) {
    // Each stream gets a fresh writer, because Write does not clear the ids and libraries recorded
    // by an earlier run.
    return StreamWriter().Write(root);
}

}  // namespace Veltro::SaveSystem::Nrbf
