/*
 * Supplies the names used in messages for primitive and record codes, the check for raw primitive
 * codes, and the factories for TypeInfo. The name functions also accept codes that match no
 * enumerator and answer with a fallback text. Their results point at string literals, so they stay
 * valid for the whole run.
 */
#include "toolkit/save/nrbf/types.h"

#include <utility>

namespace Veltro::SaveSystem::Nrbf {

// 0x04 lies inside the range but has no enumerator, so it is excluded: 0x03 and 0x05 pass, 0x04
// and 0x11 do not.
bool IsRawPrimitive(std::uint8_t code) {
    return code >= 0x01 && code <= 0x10 && code != 0x04;
}

std::string_view PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
    }
    // Reached when a byte cast to the enum matches no case, such as 0x04.
    return "unknown primitive";
}

std::string_view RecordName(std::uint8_t code) {
    // The position in this table is the record code, so the order must follow RecordType. The last
    // entry is 0x11, and 0x12 is the first code past the end.
    static constexpr std::string_view kNames[] = {"SerializedStreamHeader",
                                                  "ClassWithId",
                                                  "SystemClassWithMembers",
                                                  "ClassWithMembers",
                                                  "SystemClassWithMembersAndTypes",
                                                  "ClassWithMembersAndTypes",
                                                  "BinaryObjectString",
                                                  "BinaryArray",
                                                  "MemberPrimitiveTyped",
                                                  "MemberReference",
                                                  "ObjectNull",
                                                  "MessageEnd",
                                                  "BinaryLibrary",
                                                  "ObjectNullMultiple256",
                                                  "ObjectNullMultiple",
                                                  "ArraySinglePrimitive",
                                                  "ArraySingleObject",
                                                  "ArraySingleString"};
    if (code < std::size(kNames)) {
        return kNames[code];
    }
    // The two codes 0x15 and 0x16 get a name of their own so that a message can tell them from an
    // undefined byte.
    return code == 0x15 || code == 0x16 ? "remoting method record" : "unknown record";
}

// The factories set just the fields their category uses and leave the rest at the defaults.
// Equality compares every field, so a stray value in an unused one would make two equal types
// differ.
TypeInfo TypeInfo::Primitive(PrimitiveType type) {
    TypeInfo info;
    info.category = BinaryType::Primitive;
    info.primitive = type;
    return info;
}

TypeInfo TypeInfo::String() {
    TypeInfo info;
    info.category = BinaryType::String;
    return info;
}

TypeInfo TypeInfo::Object() {
    // The default category is already Object, so nothing has to be set.
    return TypeInfo{};
}

// A system class carries no library name; the field stays empty, unlike in Class below.
TypeInfo TypeInfo::SystemClass(std::string name) {
    TypeInfo info;
    info.category = BinaryType::SystemClass;
    info.className = std::move(name);
    return info;
}

TypeInfo TypeInfo::Class(std::string name, std::string library) {
    TypeInfo info;
    info.category = BinaryType::Class;
    info.className = std::move(name);
    info.library = std::move(library);
    return info;
}

}  // namespace Veltro::SaveSystem::Nrbf
