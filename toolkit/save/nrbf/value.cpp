/*
 * Implements the value model: factories that wrap data in a Value, accessors that check the kind
 * before handing it out, class and array objects, and a comparison of whole graphs. Primitives are
 * kept as a type and raw bits, while strings, classes and arrays are held through shared pointers,
 * so copies of a Value refer to the same object. Asking for the wrong kind throws FormatError.
 * Equivalent walks two graphs side by side and copes with cycles.
 */
#include "toolkit/save/nrbf/value.h"

#include <set>
#include <utility>

#include "toolkit/save/nrbf/bit_cast.h"
#include "toolkit/save/nrbf/error.h"

namespace Veltro::SaveSystem::Nrbf {
namespace {

Value MakePrimitive(PrimitiveType type, std::uint64_t bits) {
    return Value::FromPrimitive(Primitive{type, bits, {}});
}

// Being noreturn, it lets each accessor use its pointer straight after the check. Describe() calls
// AsClass only for class values, so building the message cannot lead back here.
[[noreturn]] void WrongKind(const Value& value, std::string_view wanted) {
    throw FormatError("expected " + std::string(wanted) + ", found " + value.Describe());
}

}  // namespace

Value Value::Bool(bool v) {
    return MakePrimitive(PrimitiveType::Boolean, v ? 1 : 0);
}
Value Value::Byte(std::uint8_t v) {
    return MakePrimitive(PrimitiveType::Byte, v);
}
Value Value::SByte(std::int8_t v) {
    // Going through the unsigned type of the same width stops sign extension: -1 is stored as
    // 0xFF, not as 64 set bits. The other signed factories do the same, which matches ToBits.
    return MakePrimitive(PrimitiveType::SByte, static_cast<std::uint8_t>(v));
}
Value Value::Int16(std::int16_t v) {
    return MakePrimitive(PrimitiveType::Int16, static_cast<std::uint16_t>(v));
}
Value Value::UInt16(std::uint16_t v) {
    return MakePrimitive(PrimitiveType::UInt16, v);
}
Value Value::Int32(std::int32_t v) {
    return MakePrimitive(PrimitiveType::Int32, static_cast<std::uint32_t>(v));
}
Value Value::UInt32(std::uint32_t v) {
    return MakePrimitive(PrimitiveType::UInt32, v);
}
Value Value::Int64(std::int64_t v) {
    return MakePrimitive(PrimitiveType::Int64, static_cast<std::uint64_t>(v));
}
Value Value::UInt64(std::uint64_t v) {
    return MakePrimitive(PrimitiveType::UInt64, v);
}
Value Value::Single(float v) {
    // Keeps the bit pattern instead of converting the number, so 1.0f is stored as 0x3F800000 and
    // AsSingle gives back exactly the same float.
    return MakePrimitive(PrimitiveType::Single, BitCast<std::uint32_t>(v));
}
Value Value::Double(double v) {
    return MakePrimitive(PrimitiveType::Double, BitCast<std::uint64_t>(v));
}

Value Value::FromPrimitive(Primitive p) {
    Value value;
    value.v_ = std::move(p);
    return value;
}

Value Value::String(std::string v) {
    return String(std::make_shared<const std::string>(std::move(v)));
}

Value Value::String(std::shared_ptr<const std::string> v) {
    Value value;
    // An empty pointer is not stored and the value stays as default-built, so AsString can
    // dereference what it finds. Class and Array follow the same rule.
    if (v) {
        value.v_ = std::move(v);
    }
    return value;
}

Value Value::Class(ClassPtr object) {
    Value value;
    if (object) {
        value.v_ = std::move(object);
    }
    return value;
}

Value Value::Array(ArrayPtr array) {
    Value value;
    if (array) {
        value.v_ = std::move(array);
    }
    return value;
}

bool Value::IsPrimitive(PrimitiveType type) const {
    const auto* p = std::get_if<Primitive>(&v_);
    return p != nullptr && p->type == type;
}

const Primitive& Value::AsPrimitive() const {
    const auto* p = std::get_if<Primitive>(&v_);
    if (p == nullptr) {
        WrongKind(*this, "a primitive");
    }
    return *p;
}

// The type must match exactly, here and in the numeric accessors below; nothing is widened. An
// Int16 of 7 makes AsInt32 throw.
bool Value::AsBool() const {
    if (!IsPrimitive(PrimitiveType::Boolean)) {
        WrongKind(*this, "Boolean");
    }
    return AsPrimitive().bits != 0;
}

std::int32_t Value::AsInt32() const {
    if (!IsPrimitive(PrimitiveType::Int32)) {
        WrongKind(*this, "Int32");
    }
    // Cuts to the low 32 bits before restoring the sign, so 0xFFFFFFFF becomes -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(AsPrimitive().bits));
}

std::int64_t Value::AsInt64() const {
    if (!IsPrimitive(PrimitiveType::Int64)) {
        WrongKind(*this, "Int64");
    }
    return static_cast<std::int64_t>(AsPrimitive().bits);
}

float Value::AsSingle() const {
    if (!IsPrimitive(PrimitiveType::Single)) {
        WrongKind(*this, "Single");
    }
    return BitCast<float>(static_cast<std::uint32_t>(AsPrimitive().bits));
}

double Value::AsDouble() const {
    if (!IsPrimitive(PrimitiveType::Double)) {
        WrongKind(*this, "Double");
    }
    return BitCast<double>(AsPrimitive().bits);
}

const std::string& Value::AsString() const {
    return *StringRef();
}

// Const applies to the Value and not to the object behind it: the reference is mutable, and a
// change made through it shows in every Value that shares the object.
ClassObject& Value::AsClass() const {
    return *ClassRef();
}

ArrayObject& Value::AsArray() const {
    return *ArrayRef();
}

// Returns the stored pointer itself, so a caller can share ownership or compare identity. The
// reference is good only while this Value keeps its content.
const std::shared_ptr<const std::string>& Value::StringRef() const {
    const auto* s = std::get_if<StringPtr>(&v_);
    if (s == nullptr) {
        WrongKind(*this, "a string");
    }
    return *s;
}

const ClassPtr& Value::ClassRef() const {
    const auto* c = std::get_if<ClassPtr>(&v_);
    if (c == nullptr) {
        WrongKind(*this, "a class object");
    }
    return *c;
}

const ArrayPtr& Value::ArrayRef() const {
    const auto* a = std::get_if<ArrayPtr>(&v_);
    if (a == nullptr) {
        WrongKind(*this, "an array");
    }
    return *a;
}

std::string Value::Describe() const {
    if (IsNull()) {
        return "null";
    }
    if (const auto* p = std::get_if<Primitive>(&v_)) {
        return std::string(PrimitiveName(p->type));
    }
    if (IsString()) {
        return "a string";
    }
    if (IsClass()) {
        return "an object of " + AsClass().Name();
    }
    return "an array";
}

// A linear search in member order; if a name occurs twice, the first position is returned.
std::optional<std::size_t> ClassLayout::IndexOf(std::string_view member) const {
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == member) {
            return i;
        }
    }
    return std::nullopt;
}

ClassObject::ClassObject(std::shared_ptr<const ClassLayout> layout, std::vector<Value> values,
                         bool valueType)
    : layout_(std::move(layout)), values_(std::move(values)), valueType_(valueType) {
    // Checks the members and not the parameters, which have been moved from by now. It sets up the
    // rule the class relies on: value i belongs to member i of the layout.
    if (!layout_ || layout_->members.size() != values_.size()) {
        throw FormatError("a class object needs one value per member of its layout");
    }
}

ClassPtr ClassObject::Make(std::string name, std::string library, std::vector<NamedMember> members,
                           bool valueType) {
    // Each call builds a new layout, so two objects made from the same names do not share a layout
    // address, although their layouts can compare equal.
    auto layout = std::make_shared<ClassLayout>();
    layout->name = std::move(name);
    layout->library = std::move(library);
    std::vector<Value> values;
    values.reserve(members.size());
    for (auto& member : members) {
        // Name and type go to the layout and the value to the object, in the same pass, which
        // keeps both lists in step.
        layout->members.push_back({std::move(member.name), std::move(member.type)});
        values.push_back(std::move(member.value));
    }
    return std::make_shared<ClassObject>(std::move(layout), std::move(values), valueType);
}

// Returns null for an unknown name, where Member throws. The pointer leads into the object's own
// storage and must not outlive it.
const Value* ClassObject::Find(std::string_view member) const {
    const auto index = layout_->IndexOf(member);
    return index ? &values_[*index] : nullptr;
}

Value* ClassObject::Find(std::string_view member) {
    const auto index = layout_->IndexOf(member);
    return index ? &values_[*index] : nullptr;
}

const Value& ClassObject::Member(std::string_view member) const {
    const Value* found = Find(member);
    if (found == nullptr) {
        throw FormatError(Name() + " has no member '" + std::string(member) + "'");
    }
    return *found;
}

Value& ClassObject::Member(std::string_view member) {
    // as_const picks the const overload, without which this would call itself forever. Casting
    // const away is allowed because the object is not const here.
    return const_cast<Value&>(std::as_const(*this).Member(member));
}

ArrayPtr ArrayObject::Single(TypeInfo elementType, std::vector<Value> elements) {
    auto array = std::make_shared<ArrayObject>();
    // The category picks the record, and it has to be read before elementType is moved below.
    // Three Int32 elements give SinglePrimitive with lengths {3}; an array of a named class gives
    // Binary.
    switch (elementType.category) {
        case BinaryType::Primitive:
            array->record = ArrayRecord::SinglePrimitive;
            break;
        case BinaryType::String:
            array->record = ArrayRecord::SingleString;
            break;
        case BinaryType::Object:
            array->record = ArrayRecord::SingleObject;
            break;
        default:
            array->record = ArrayRecord::Binary;
            break;
    }
    array->elementType = std::move(elementType);
    // The length is taken before the elements are moved out, since afterwards the size would no
    // longer be dependable.
    array->lengths = {static_cast<std::int32_t>(elements.size())};
    array->elements = std::move(elements);
    return array;
}

// An enum becomes a value-type object with one member, "value__". An Int32 underlying value of 2
// gives an object whose value__ is Int32 2.
Value MakeEnum(std::string typeName, std::string library, Primitive underlying) {
    // Copied first so that the declared type does not depend on when underlying is moved.
    const PrimitiveType type = underlying.type;
    return Value::Class(ClassObject::Make(
        std::move(typeName), std::move(library),
        {{"value__", TypeInfo::Primitive(type), Value::FromPrimitive(std::move(underlying))}},
        true));
}

namespace {

// Pairs already under comparison count as equal, which makes cycles and shared objects finite.
class GraphComparer {
public:
    // Each step settles one kind, including the case where only one side has it, so later steps
    // need not consider it. A null equals only another null, and an Int32 never equals a string.
    bool Same(const Value& a, const Value& b) {
        if (a.IsNull() || b.IsNull()) {
            return a.IsNull() && b.IsNull();
        }
        if (a.IsPrimitive() || b.IsPrimitive()) {
            return a.IsPrimitive() && b.IsPrimitive() && a.AsPrimitive() == b.AsPrimitive();
        }
        if (a.IsString() || b.IsString()) {
            return a.IsString() && b.IsString() && a.AsString() == b.AsString();
        }
        // Only classes and arrays are left, and past this test both sides are of the same sort.
        if (a.IsClass() != b.IsClass()) {
            return false;
        }
        const void* pa = a.IsClass() ? static_cast<const void*>(a.ClassRef().get())
                                     : static_cast<const void*>(a.ArrayRef().get());
        const void* pb = b.IsClass() ? static_cast<const void*>(b.ClassRef().get())
                                     : static_cast<const void*>(b.ArrayRef().get());
        // The pair is recorded before its contents are visited. If a.next is a and b.next is b,
        // the second visit to (a, b) returns true and the other members decide. This is also right
        // for a finished pair, because any mismatch makes the whole comparison false at once.
        if (!seen_.insert({pa, pb}).second) {
            return true;
        }
        return a.IsClass() ? SameClass(a.AsClass(), b.AsClass())
                           : SameArray(a.AsArray(), b.AsArray());
    }

private:
    bool SameClass(const ClassObject& a, const ClassObject& b) {
        // Comparing layouts first means that the same index stands for the same member on both
        // sides.
        if (!(a.Layout() == b.Layout())) {
            return false;
        }
        for (std::size_t i = 0; i < a.MemberCount(); ++i) {
            if (!Same(a.ValueAt(i), b.ValueAt(i))) {
                return false;
            }
        }
        return true;
    }

    bool SameArray(const ArrayObject& a, const ArrayObject& b) {
        // Lengths are compared as well as the total, because a 2 by 3 and a 3 by 2 array both hold
        // six elements.
        if (!(a.elementType == b.elementType) || a.lengths != b.lengths ||
            a.lowerBounds != b.lowerBounds || a.Size() != b.Size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.Size(); ++i) {
            if (!Same(a.At(i), b.At(i))) {
                return false;
            }
        }
        return true;
    }

    std::set<std::pair<const void*, const void*>> seen_;
};

}  // namespace

bool Equivalent(const Value& a, const Value& b) {
    // Uses a new comparer for each call. The recorded pairs are bare addresses, and objects may
    // change or be freed between calls, so old pairs could make different graphs look equal. The
    // value-type flag of a class object and the record kind of an array are not compared.
    return GraphComparer().Same(a, b);
}

}  // namespace Veltro::SaveSystem::Nrbf
