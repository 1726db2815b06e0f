#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Veltro::SaveSystem::Nrbf {

/// The assembly that every game type we save claims to live in. Shipped files depend on it.
inline constexpr std::string_view kGameLibrary =
    "Munchfire, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

/// How deeply records may nest (and how long a chain of objects may be) in one stream.
inline constexpr int kMaxDepth = 64;

/// Array elements one stream may declare in total; null runs make a byte check useless.
inline constexpr std::int64_t kMaxArrayElements = 1'000'000;

/// The first byte of every record.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0x00,
    ClassWithId = 0x01,
    SystemClassWithMembers = 0x02,
    ClassWithMembers = 0x03,
    SystemClassWithMembersAndTypes = 0x04,
    ClassWithMembersAndTypes = 0x05,
    BinaryObjectString = 0x06,
    BinaryArray = 0x07,
    MemberPrimitiveTyped = 0x08,
    MemberReference = 0x09,
    ObjectNull = 0x0a,
    MessageEnd = 0x0b,
    BinaryLibrary = 0x0c,
    ObjectNullMultiple256 = 0x0d,
    ObjectNullMultiple = 0x0e,
    ArraySinglePrimitive = 0x0f,
    ArraySingleObject = 0x10,
    ArraySingleString = 0x11,
};

/// The category of a member or of an array's elements.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 0x01,
    Byte = 0x02,
    Char = 0x03,
    Decimal = 0x05,
    Double = 0x06,
    Int16 = 0x07,
    Int32 = 0x08,
    Int64 = 0x09,
    SByte = 0x0a,
    Single = 0x0b,
    TimeSpan = 0x0c,
    DateTime = 0x0d,
    UInt16 = 0x0e,
    UInt32 = 0x0f,
    UInt64 = 0x10,
    Null = 0x11,
    String = 0x12,
};

enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

/// Which record an array came from; the writer writes it back the same way.
enum class ArrayRecord : std::uint8_t { Binary, SinglePrimitive, SingleObject, SingleString };

/// True for the primitive types a raw value may have (Null and String are not raw values).
bool IsRawPrimitive(std::uint8_t code);

/// Bytes of a fixed-size primitive; 0 for Char and Decimal, whose size varies.
constexpr std::size_t FixedSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

/// "Int32", "Boolean" ... for messages.
std::string_view PrimitiveName(PrimitiveType type);

std::string_view RecordName(std::uint8_t code);

/// The declared type of a member or of array elements.
struct TypeInfo {
    BinaryType category = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;  // for Primitive and PrimitiveArray only
    std::string className;                           // for SystemClass and Class only
    std::string library;                             // for Class only

    static TypeInfo Primitive(PrimitiveType type);
    static TypeInfo String();
    static TypeInfo Object();
    static TypeInfo SystemClass(std::string name);
    static TypeInfo Class(std::string name, std::string library);

    bool operator==(const TypeInfo&) const = default;
};

}  // namespace Veltro::SaveSystem::Nrbf
