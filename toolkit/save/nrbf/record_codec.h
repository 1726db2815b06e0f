#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/nrbf/record_traits.h"
#include "toolkit/save/nrbf/value.h"

namespace Veltro::SaveSystem::Nrbf {

/// How one C++ member type is declared, modelled and decoded. Specialised below for
/// primitives, strings, enums, nested records and arrays of records or enums.
template <class M>
struct Codec;

/// Budget and depth of one typed decode: shared objects read many times cannot multiply the work.
struct DecodeContext {
    std::int64_t elementsLeft = kMaxArrayElements;
    int depth = 0;

    /// A layout already found to carry a type's name and library, with where that type's
    /// fields sit in it, so that the many elements sharing one layout are checked once.
    struct Checked {
        const void* layout;
        const char* name;
        const char* library;
        bool indexed;
        std::uint32_t members[16];
    };
    static constexpr std::uint32_t kAbsent = 0xffffffff;

    /// The entry a type's name maps to; a type sharing it with another is checked afresh
    /// whenever the other one took it meanwhile.
    Checked& EntryFor(std::string_view name) {
        const auto key = reinterpret_cast<std::uintptr_t>(name.data());
        return verified[(key ^ (key >> 7)) % std::size(verified)];
    }
    Checked* Find(const void* layout, std::string_view name, std::string_view library) {
        Checked& entry = EntryFor(name);
        return entry.layout == layout && entry.name == name.data() &&
                       entry.library == library.data()
                   ? &entry
                   : nullptr;
    }
    Checked* Remember(const void* layout, std::string_view name, std::string_view library) {
        Checked& entry = EntryFor(name);
        entry.layout = layout;
        entry.name = name.data();
        entry.library = library.data();
        entry.indexed = false;
        return &entry;
    }

    DecodeContext() {
        // Only an entry's layout is read before it is remembered: the rest is left unset.
        for (Checked& entry : verified) {
            entry.layout = nullptr;
        }
    }

    Checked verified[8];
};

namespace detail {

// The refusals are kept out of line, so that the decoders' paths for good streams stay short.
[[noreturn]] void Mismatch(std::string_view expected, const std::string& found);
[[noreturn]] void NotAClass(std::string_view expected, const std::string& found);
/// Throws unless a class met for the first time in a layout has the expected name and library.
void CheckClassName(std::string_view foundName, std::string_view foundLibrary,
                    std::string_view name, std::string_view library);
[[noreturn]] void TooDeep();

/// The class a value must hold: same name and library, else a message naming both types.
/// `checked` is set to the context's entry for the class's layout, null when there is none.
/// Always inlined: it runs for every object decoded, and GCC would otherwise call it and hand the
/// view back through memory, about a tenth of a stats record's decode.
template <class V>
[[gnu::always_inline]] inline auto ExpectClass(const V& value, std::string_view name,
                                               std::string_view library, DecodeContext& context,
                                               DecodeContext::Checked*& checked) {
    if (!value.IsClass()) [[unlikely]] {
        NotAClass(name, value.Describe());
    }
    auto object = value.Class();
    checked = context.Find(object.Key(), name, library);
    if (checked == nullptr) [[unlikely]] {
        CheckClassName(object.Name(), object.Library(), name, library);
        checked = context.Remember(object.Key(), name, library);
    }
    return object;
}

inline void CheckDepth(int depth) {
    if (depth > kMaxDepth) [[unlikely]] {
        TooDeep();
    }
}

}  // namespace detail

template <PrimitiveMember M>
struct Codec<M> {
    static constexpr PrimitiveType kType = *PrimitiveOf<M>();

    static TypeInfo Type() { return TypeInfo::Primitive(kType); }
    static Value ToValue(const M& v) { return Value::FromPrimitive({kType, ToBits(v), {}}); }
    template <class V>
    static void Decode(const V& value, M& out, DecodeContext&) {
        const auto raw = value.Primitive();
        if (!raw || raw->type != kType) {
            detail::Mismatch(PrimitiveName(kType), value.Describe());
        }
        out = FromBits<M>(raw->bits);
    }
};

template <>
struct Codec<std::string> {
    static TypeInfo Type() { return TypeInfo::String(); }
    static Value ToValue(const std::string& v) { return Value::String(v); }
    template <class V>
    static void Decode(const V& value, std::string& out, DecodeContext&) {
        if (!value.IsString()) {
            detail::Mismatch("a string", value.Describe());
        }
        out = value.String();
    }
};

/// Members of a class-typed record or enum: declared as Class with the type's name and library.
template <class Self>
struct ClassTypedCodec {
    static TypeInfo Type() {
        return TypeInfo::Class(std::string(Self::Name()), std::string(Self::Library()));
    }
};

template <EnumMember E>
struct Codec<E> : ClassTypedCodec<Codec<E>> {
    using Underlying = std::underlying_type_t<E>;
    static constexpr std::string_view Name() { return EnumTraits<E>::typeName; }
    static constexpr std::string_view Library() { return EnumTraits<E>::library; }

    static const std::shared_ptr<const ClassLayout>& Layout() {
        static const auto layout = std::make_shared<const ClassLayout>(ClassLayout{
            std::string(Name()), std::string(Library()), {{"value__", Codec<Underlying>::Type()}}});
        return layout;
    }
    static Value ToValue(const E& v) {
        return Value::Class(std::make_shared<ClassObject>(
            Layout(), std::vector<Value>{Codec<Underlying>::ToValue(static_cast<Underlying>(v))},
            true));
    }
    template <class V>
    static void Decode(const V& value, E& out, DecodeContext& context) {
        DecodeContext::Checked* checked = nullptr;
        const auto object = detail::ExpectClass(value, Name(), Library(), context, checked);
        // Where the value sits is looked up once per layout, as for records.
        if (checked != nullptr && !checked->indexed) {
            checked->members[0] = static_cast<std::uint32_t>(
                object.IndexOf("value__").value_or(DecodeContext::kAbsent));
            checked->indexed = true;
        }
        const std::size_t index = checked != nullptr
                                      ? checked->members[0]
                                      : object.IndexOf("value__").value_or(DecodeContext::kAbsent);
        if (index == DecodeContext::kAbsent) {
            throw FormatError(std::string(Name()) + " has no member 'value__'");
        }
        const auto underlying = object.At(index);
        const auto raw = underlying.Primitive();
        const auto fitted = raw ? FitInteger<Underlying>(raw->type, raw->bits) : std::nullopt;
        if (!fitted) {
            throw FormatError("member 'value__' of " + std::string(Name()) +
                              ": expected an integer that fits " +
                              std::string(PrimitiveName(Codec<Underlying>::kType)) + ", found " +
                              underlying.Describe());
        }
        out = static_cast<E>(*fitted);
    }
};

}  // namespace Veltro::SaveSystem::Nrbf
