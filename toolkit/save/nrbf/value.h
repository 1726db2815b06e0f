#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "toolkit/save/nrbf/types.h"

namespace Veltro::SaveSystem::Nrbf {

/// A raw primitive: `bits` holds the little-endian value zero-extended to 64 bits (a Single or a
/// Double as its IEEE bits); `text` holds a Char's UTF-8 bytes or a Decimal's digits.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    std::uint64_t bits = 0;
    std::string text;

    bool operator==(const Primitive&) const = default;
};

struct MemberInfo {
    std::string name;
    TypeInfo type;

    bool operator==(const MemberInfo&) const = default;
};

/// A class's name, library and member list; objects read through one ClassWithId share it.
struct ClassLayout {
    std::string name;
    std::string library;  // empty for a system class (the runtime's own library)
    std::vector<MemberInfo> members;

    std::optional<std::size_t> IndexOf(std::string_view member) const;
    bool operator==(const ClassLayout&) const = default;
};

class ClassObject;
struct ArrayObject;
using ClassPtr = std::shared_ptr<ClassObject>;
using ArrayPtr = std::shared_ptr<ArrayObject>;

/// One value of the object graph: null, a primitive, a string, a class object or an array.
/// Strings, class objects and arrays are shared: a reference read twice is the same pointer.
class Value {
public:
    Value() = default;

    static Value Null() { return {}; }
    static Value Bool(bool v);
    static Value Byte(std::uint8_t v);
    static Value SByte(std::int8_t v);
    static Value Int16(std::int16_t v);
    static Value UInt16(std::uint16_t v);
    static Value Int32(std::int32_t v);
    static Value UInt32(std::uint32_t v);
    static Value Int64(std::int64_t v);
    static Value UInt64(std::uint64_t v);
    static Value Single(float v);
    static Value Double(double v);
    static Value FromPrimitive(Primitive p);
    static Value String(std::string v);
    static Value String(std::shared_ptr<const std::string> v);
    static Value Class(ClassPtr object);
    static Value Array(ArrayPtr array);

    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsPrimitive() const { return std::holds_alternative<Primitive>(v_); }
    bool IsPrimitive(PrimitiveType type) const;
    bool IsString() const { return std::holds_alternative<StringPtr>(v_); }
    bool IsClass() const { return std::holds_alternative<ClassPtr>(v_); }
    bool IsArray() const { return std::holds_alternative<ArrayPtr>(v_); }

    /// Each accessor throws FormatError when the value is of another kind or primitive type.
    const Primitive& AsPrimitive() const;
    bool AsBool() const;
    std::int32_t AsInt32() const;
    std::int64_t AsInt64() const;
    float AsSingle() const;
    double AsDouble() const;
    const std::string& AsString() const;
    ClassObject& AsClass() const;
    ArrayObject& AsArray() const;

    const std::shared_ptr<const std::string>& StringRef() const;
    const ClassPtr& ClassRef() const;
    const ArrayPtr& ArrayRef() const;

    /// "null", "Int32", "string", "Game.X", "array" ... for messages.
    std::string Describe() const;

private:
    using StringPtr = std::shared_ptr<const std::string>;
    std::variant<std::monostate, Primitive, StringPtr, ClassPtr, ArrayPtr> v_;
};

/// An instance of a class or struct. A value type (struct, enum) is written inline where it is
/// met; a reference type is written once and referenced from every place that holds it.
class ClassObject {
public:
    struct NamedMember {
        std::string name;
        TypeInfo type;
        Value value;
    };

    ClassObject(std::shared_ptr<const ClassLayout> layout, std::vector<Value> values,
                bool valueType);
    static ClassPtr Make(std::string name, std::string library, std::vector<NamedMember> members,
                         bool valueType);

    const std::string& Name() const { return layout_->name; }
    const std::string& Library() const { return layout_->library; }
    bool IsSystem() const { return layout_->library.empty(); }
    bool IsValueType() const { return valueType_; }
    void SetValueType(bool valueType) { valueType_ = valueType; }

    const ClassLayout& Layout() const { return *layout_; }
    const std::shared_ptr<const ClassLayout>& LayoutRef() const { return layout_; }
    std::size_t MemberCount() const { return values_.size(); }
    const MemberInfo& MemberInfoAt(std::size_t i) const { return layout_->members.at(i); }
    const Value& ValueAt(std::size_t i) const { return values_.at(i); }
    Value& ValueAt(std::size_t i) { return values_.at(i); }

    const Value* Find(std::string_view member) const;
    Value* Find(std::string_view member);
    /// Throws FormatError naming the class and the member when it has no such member.
    const Value& Member(std::string_view member) const;
    Value& Member(std::string_view member);

private:
    std::shared_ptr<const ClassLayout> layout_;
    std::vector<Value> values_;
    bool valueType_;
};

/// An array. `lengths` has one entry per rank; the elements are stored row by row.
struct ArrayObject {
    ArrayRecord record = ArrayRecord::Binary;
    BinaryArrayType arrayType = BinaryArrayType::Single;
    TypeInfo elementType;
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> lowerBounds;  // only for the *Offset array types
    std::vector<Value> elements;

    /// A one-dimensional array, using the compact record the runtime uses for its element type.
    static ArrayPtr Single(TypeInfo elementType, std::vector<Value> elements);

    std::size_t Size() const { return elements.size(); }
    const Value& At(std::size_t i) const { return elements.at(i); }
};

/// An enumeration value: a struct of the enum's type with the one member `value__`.
Value MakeEnum(std::string typeName, std::string library, Primitive underlying);

/// Same shape and contents (names, types, values), regardless of which objects are shared.
/// Safe on cyclic graphs.
bool Equivalent(const Value& a, const Value& b);

}  // namespace Veltro::SaveSystem::Nrbf
