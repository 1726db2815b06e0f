#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/save/nrbf/document.h"
#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/nrbf/record_codec.h"
#include "toolkit/save/nrbf/record_traits.h"
#include "toolkit/save/nrbf/record_views.h"
#include "toolkit/save/nrbf/value.h"
#include "toolkit/save/nrbf/writer.h"

/// Typed records: one declarative member list per record type, used by ToValue (and so Encode)
/// and Decode alike, so names, order and types cannot drift apart. A record declares itself with
///
///     struct SaveData {
///         std::int32_t level = 0;
///         std::int32_t version = 0;
///         static constexpr std::string_view kNrbfTypeName = "Game.LevelSettings+SaveData";
///         static constexpr auto NrbfMembers() {
///             return std::make_tuple(Nrbf::Field("level", &SaveData::level),
///                                    Nrbf::Field("version", &SaveData::version));
///         }
///     };
///
/// (or a RecordTraits specialisation), and an enum with an EnumTraits specialisation. Members
/// may be primitives, std::string, enums, nested records, std::vector<Record or Enum> (never
/// null on disk) and std::optional<std::vector<...>> (null on disk is std::nullopt).

namespace Veltro::SaveSystem::Nrbf {

template <Record T>
struct Codec<T> : ClassTypedCodec<Codec<T>> {
    using Traits = RecordTraits<T>;
    static constexpr auto kMembers = Traits::Members();
    static constexpr std::size_t kCount = std::tuple_size_v<decltype(kMembers)>;

    static constexpr std::string_view Name() { return Traits::typeName; }
    static constexpr std::string_view Library() { return Traits::library; }

    static const std::shared_ptr<const ClassLayout>& Layout() {
        static const std::shared_ptr<const ClassLayout> layout = BuildLayout();
        return layout;
    }

    static Value ToValue(const T& record) {
        std::vector<Value> values;
        values.reserve(kCount);
        std::apply(
            [&](const auto&... f) {
                (values.push_back(MemberCodec<decltype(f)>::ToValue(record.*(f.field))), ...);
            },
            kMembers);
        return Value::Class(std::make_shared<ClassObject>(Layout(), std::move(values), true));
    }

    template <class V>
    static void Decode(const V& value, T& out, DecodeContext& context) {
        detail::CheckDepth(++context.depth);
        DecodeContext::Checked* checked = nullptr;
        const auto object = detail::ExpectClass(value, Name(), Library(), context, checked);
        // Copied out: a nested record may take the entry over.
        std::uint32_t indexes[kCount > 0 ? kCount : 1];
        if (checked != nullptr && checked->indexed) {
            std::copy_n(checked->members, kCount, indexes);
        } else {
            IndexMembers(object, indexes, std::make_index_sequence<kCount>());
            if (checked != nullptr && kCount <= std::size(checked->members)) {
                std::copy_n(indexes, kCount, checked->members);
                checked->indexed = true;
            }
        }
        DecodeMembers(object, indexes, out, context, std::make_index_sequence<kCount>());
        --context.depth;
    }

private:
    template <class F>
    using MemberCodec = Codec<typename std::decay_t<F>::Member>;

    static std::shared_ptr<const ClassLayout> BuildLayout() {
        auto layout = std::make_shared<ClassLayout>();
        layout->name = std::string(Name());
        layout->library = std::string(Library());
        std::apply(
            [&](const auto&... f) {
                (layout->members.push_back({std::string(f.name), MemberCodec<decltype(f)>::Type()}),
                 ...);
            },
            kMembers);
        return layout;
    }

    template <class C, std::size_t... I>
    static void IndexMembers(const C& object, std::uint32_t* indexes, std::index_sequence<I...>) {
        ((indexes[I] = static_cast<std::uint32_t>(
              object.IndexOf(std::get<I>(kMembers).name).value_or(DecodeContext::kAbsent))),
         ...);
    }

    template <class C, std::size_t... I>
    static void DecodeMembers(const C& object, const std::uint32_t* indexes, T& out,
                              DecodeContext& context, std::index_sequence<I...>) {
        (DecodeMember(object, indexes[I], std::get<I>(kMembers), out, context), ...);
    }

    template <class C, class F>
    static void DecodeMember(const C& object, std::size_t index, const F& f, T& out,
                             DecodeContext& context) {
        if (index == DecodeContext::kAbsent) {
            throw FormatError(std::string(Name()) + " has no member '" + std::string(f.name) + "'");
        }
        try {
            MemberCodec<F>::Decode(object.At(index), out.*(f.field), context);
        } catch (const FormatError& error) {
            throw FormatError("member '" + std::string(f.name) + "' of " + std::string(Name()) +
                              ": " + error.what());
        }
    }
};

template <class E>
concept ArrayElement = Record<E> || EnumMember<E>;

/// An array of records or enums, declared as the element type's name with "[]" appended.
template <ArrayElement E>
struct ArrayCodec : ClassTypedCodec<ArrayCodec<E>> {
    static std::string_view Name() {
        static const std::string name = std::string(Codec<E>::Name()) + "[]";
        return name;
    }
    static constexpr std::string_view Library() { return Codec<E>::Library(); }

    static Value ArrayValue(const std::vector<E>& items) {
        std::vector<Value> elements;
        elements.reserve(items.size());
        for (const E& item : items) {
            elements.push_back(Codec<E>::ToValue(item));
        }
        return Value::Array(ArrayObject::Single(Codec<E>::Type(), std::move(elements)));
    }

    template <class V>
    static void DecodeArray(const V& value, std::vector<E>& out, DecodeContext& context) {
        if (!value.IsArray()) {
            detail::Mismatch("an array of " + std::string(Codec<E>::Name()), value.Describe());
        }
        const auto array = value.Array();
        if (array.Rank() != 1) {
            throw FormatError("expected a one-dimensional array, found " +
                              std::to_string(array.Rank()) + " dimensions");
        }
        context.elementsLeft -= static_cast<std::int64_t>(array.Size());
        if (context.elementsLeft < 0) {
            throw FormatError("the record holds more than " + std::to_string(kMaxArrayElements) +
                              " array elements");
        }
        out.assign(array.Size(), E{});
        for (std::size_t i = 0; i < array.Size(); ++i) {
            try {
                Codec<E>::Decode(array.At(i), out[i], context);
            } catch (const FormatError& error) {
                throw FormatError("element " + std::to_string(i) + ": " + error.what());
            }
        }
    }
};

template <ArrayElement E>
struct Codec<std::vector<E>> : ArrayCodec<E> {
    static Value ToValue(const std::vector<E>& items) { return ArrayCodec<E>::ArrayValue(items); }
    template <class V>
    static void Decode(const V& value, std::vector<E>& out, DecodeContext& context) {
        ArrayCodec<E>::DecodeArray(value, out, context);
    }
};

/// An array that may be null on disk: std::nullopt is "none", an empty vector is "empty".
template <ArrayElement E>
struct Codec<std::optional<std::vector<E>>> : ArrayCodec<E> {
    using Type_ = std::optional<std::vector<E>>;

    static Value ToValue(const Type_& items) {
        return items ? ArrayCodec<E>::ArrayValue(*items) : Value::Null();
    }
    template <class V>
    static void Decode(const V& value, Type_& out, DecodeContext& context) {
        if (value.IsNull()) {
            out.reset();
            return;
        }
        out.emplace();
        ArrayCodec<E>::DecodeArray(value, *out, context);
    }
};

/// The record's generic model (a value-type class object with the declared members).
template <Record T>
Value ToValue(const T& record) {
    return Codec<T>::ToValue(record);
}

/// Takes a record out of the generic model strictly: the class name and library must match,
/// every member is found by name in any order, a missing member or one of the wrong type is a
/// FormatError naming it; extra members are ignored.
template <Record T>
T Decode(const Value& root) {
    T out{};
    DecodeContext context;
    Codec<T>::Decode(ModelValue(root), out, context);
    return out;
}

/// Reads a whole stream and decodes its root as above, straight from the parsed tables (the
/// generic model is never built). Every stream, whatever its shape, takes this one path, so a
/// refusal is worded the same way for every caller.
template <Record T>
T Decode(std::span<const std::byte> bytes) {
    // The decoder follows the record's own shape with a depth bound and an element budget, so
    // a cycle or a long chain in the stream cannot make it loop or recurse without end.
    const ScratchDocument doc;
    doc->Parse(bytes, false);
    T out{};
    DecodeContext context;
    Codec<T>::Decode(DocValue::Root(*doc), out, context);
    return out;
}

template <Record T>
T Decode(std::string_view bytes) {
    return Decode<T>(std::as_bytes(std::span(bytes.data(), bytes.size())));
}

/// Writes the record as a whole stream, through its generic model: one writer serves records and
/// models alike (a direct typed writer would save a few microseconds of a save that the file
/// system's flush and rename make hundreds of times longer).
template <Record T>
std::vector<std::byte> Encode(const T& record) {
    return WriteStream(ToValue(record));
}

}  // namespace Veltro::SaveSystem::Nrbf
