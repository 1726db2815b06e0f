#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/save/nrbf/direct_reader.h"
#include "toolkit/save/nrbf/record_traits.h"

/// The typed decoder's direct path: each member type read straight from the stream into its
/// field, following the same declarations as the full decoder. Every function returns false
/// where the stream leaves this path (the caller then reads it in full), never an error of its
/// own, and true only where the full decoder would give the same record.

namespace Veltro::SaveSystem::Nrbf {

template <class M>
struct Direct;

namespace detail {

using DirectMemberType = DirectReader::Member;

/// A value record: an object inline, a reference to one met later, or a null.
template <class M>
bool DirectValue(DirectReader& in, M& out, int depth) {
    std::uint8_t code = 0;
    if (depth > DirectReader::kMaxDirectDepth || !in.Code(code)) {
        return false;
    }
    if (code == static_cast<std::uint8_t>(RecordType::MemberReference)) {
        std::int32_t id = 0;
        return in.I32(id) && in.Defer(id, &Direct<M>::Deferred, &out, depth);
    }
    if (code == static_cast<std::uint8_t>(RecordType::ObjectNull)) {
        return Direct<M>::Null(out);
    }
    return Direct<M>::Object(in, code, out, depth);
}

/// Shared by every type read from an object record.
template <class M>
struct DirectObject {
    static bool Deferred(DirectReader& in, std::uint8_t code, void* dest, int depth) {
        return Direct<M>::Object(in, code, *static_cast<M*>(dest), depth);
    }
    static bool Member(DirectReader& in, const DirectMemberType& declared, M& out, int depth) {
        // A raw primitive where an object is wanted is a mismatch the full decoder words.
        return declared.category != static_cast<std::uint8_t>(BinaryType::Primitive) &&
               DirectValue(in, out, depth);
    }
    static bool Null(M&) { return false; }
};

inline bool SkipPrimitive(DirectReader& in, const DirectMemberType& declared) {
    std::uint64_t bits = 0;
    const std::size_t size = FixedSize(static_cast<PrimitiveType>(declared.primitive));
    return declared.category == static_cast<std::uint8_t>(BinaryType::Primitive) && size != 0 &&
           in.Fixed(size, bits);
}

}  // namespace detail

template <PrimitiveMember M>
struct Direct<M> {
    static constexpr PrimitiveType kType = *PrimitiveOf<M>();

    static bool Member(DirectReader& in, const detail::DirectMemberType& declared, M& out, int) {
        std::uint64_t bits = 0;
        if (declared.category != static_cast<std::uint8_t>(BinaryType::Primitive) ||
            declared.primitive != static_cast<std::uint8_t>(kType) ||
            !in.Fixed(FixedSize(kType), bits)) {
            return false;
        }
        out = FromBits<M>(bits);
        return true;
    }
};

template <>
struct Direct<std::string> : detail::DirectObject<std::string> {
    static bool Object(DirectReader& in, std::uint8_t code, std::string& out, int) {
        std::int32_t id = 0;
        std::string_view text;
        if (code != static_cast<std::uint8_t>(RecordType::BinaryObjectString) || !in.I32(id) ||
            !in.Claim(id) || !in.String(text)) {
            return false;
        }
        out.assign(text);
        return true;
    }
};

template <EnumMember E>
struct Direct<E> : detail::DirectObject<E> {
    using Underlying = std::underlying_type_t<E>;

    static bool Object(DirectReader& in, std::uint8_t code, E& out, int) {
        DirectReader::Layout* layout = in.ClassHead(code);
        if (layout == nullptr || !Map(*layout) || in.Remaining() < layout->fixedBytes) {
            return false;
        }
        const auto type = static_cast<PrimitiveType>(layout->valueType);
        const std::uint64_t bits = in.PeekFixed(layout->valueOffset, FixedSize(type));
        in.Skip(layout->fixedBytes);
        const std::optional<Underlying> value = FitInteger<Underlying>(type, bits);
        if (!value) {
            return false;
        }
        out = static_cast<E>(*value);
        return true;
    }

private:
    static constexpr char kKey = 0;  // names this enum type in a layout's mapping

    // An enum's members are raw numbers; the first named value__ is its value. Where it sits is
    // found once per layout.
    static bool Map(DirectReader::Layout& layout) {
        if (layout.mappedFor == &kKey) {
            return true;
        }
        if (layout.name != EnumTraits<E>::typeName || layout.library != EnumTraits<E>::library ||
            !layout.fixed) {
            return false;
        }
        std::uint32_t offset = 0;
        for (std::uint32_t i = 0; i < layout.count; ++i) {
            const auto type = static_cast<PrimitiveType>(layout.members[i].primitive);
            if (layout.members[i].name == "value__") {
                layout.valueOffset = offset;
                layout.valueType = layout.members[i].primitive;
                layout.mappedFor = &kKey;
                return true;
            }
            offset += static_cast<std::uint32_t>(FixedSize(type));
        }
        return false;
    }
};

template <Record T>
struct Direct<T> : detail::DirectObject<T> {
    using Traits = RecordTraits<T>;
    static constexpr auto kMembers = Traits::Members();
    static constexpr std::size_t kCount = std::tuple_size_v<decltype(kMembers)>;

    static bool Object(DirectReader& in, std::uint8_t code, T& out, int depth) {
        DirectReader::Layout* layout = in.ClassHead(code);
        if (layout == nullptr || !Map(*layout)) {
            return false;
        }
        for (std::uint32_t i = 0; i < layout->count; ++i) {
            const DirectReader::Member& member = layout->members[i];
            const std::uint8_t field = layout->field[i];
            const bool read =
                field == DirectReader::kNoField
                    ? detail::SkipPrimitive(in, member)
                    : Field(field, in, member, out, depth + 1, std::make_index_sequence<kCount>());
            if (!read) {
                return false;
            }
        }
        return true;
    }

private:
    static constexpr char kKey = 0;  // names this record type in a layout's mapping

    // Which field each member fills: the first member of a field's name, as the full decoder
    // finds it. Members of other names must be plain numbers, which are passed over.
    static bool Map(DirectReader::Layout& layout) {
        if (layout.mappedFor == &kKey) {
            return true;
        }
        if (layout.name != Traits::typeName || layout.library != Traits::library) {
            return false;
        }
        std::fill_n(layout.field, layout.count, DirectReader::kNoField);
        bool complete = true;
        std::size_t index = 0;
        std::apply(
            [&](const auto&... f) {
                ((complete = complete && MapField(layout, f.name, index++)), ...);
            },
            kMembers);
        layout.mappedFor = complete ? &kKey : nullptr;
        return complete;
    }

    static bool MapField(DirectReader::Layout& layout, std::string_view name, std::size_t index) {
        for (std::uint32_t i = 0; i < layout.count; ++i) {
            if (layout.members[i].name == name) {
                if (layout.field[i] != DirectReader::kNoField) {
                    return false;
                }
                layout.field[i] = static_cast<std::uint8_t>(index);
                return true;
            }
        }
        return false;
    }

    template <std::size_t... I>
    static bool Field(std::uint8_t field, DirectReader& in, const DirectReader::Member& member,
                      T& out, int depth, std::index_sequence<I...>) {
        bool read = false;
        (void)((field == I && ((read = FieldAt<I>(in, member, out, depth)), true)) || ...);
        return read;
    }

    template <std::size_t I>
    static bool FieldAt(DirectReader& in, const DirectReader::Member& member, T& out, int depth) {
        const auto& f = std::get<I>(kMembers);
        using M = typename std::decay_t<decltype(f)>::Member;
        return Direct<M>::Member(in, member, out.*(f.field), depth);
    }
};

namespace detail {

/// An array record of one dimension whose elements are objects, read into `out`.
template <class E>
bool DirectArray(DirectReader& in, std::uint8_t code, std::vector<E>& out, int depth) {
    std::int32_t id = 0;
    std::int32_t length = 0;
    if (code == static_cast<std::uint8_t>(RecordType::BinaryArray)) {
        std::uint8_t kind = 0;
        std::int32_t rank = 0;
        std::uint8_t category = 0;
        DirectMemberType element{};
        if (!in.I32(id) || !in.U8(kind) || kind != 0 || !in.I32(rank) || rank != 1 ||
            !in.I32(length) || !in.U8(category) ||
            (category != static_cast<std::uint8_t>(BinaryType::Object) &&
             category != static_cast<std::uint8_t>(BinaryType::SystemClass) &&
             category != static_cast<std::uint8_t>(BinaryType::Class)) ||
            !in.AdditionalInfo(category, element)) {
            return false;
        }
    } else if (code != static_cast<std::uint8_t>(RecordType::ArraySingleObject) || !in.I32(id) ||
               !in.I32(length)) {
        return false;
    }
    if (!in.Claim(id) || !in.ClaimElements(length)) {
        return false;
    }
    out.assign(static_cast<std::size_t>(length), E{});
    for (E& element : out) {
        if (!DirectValue(in, element, depth + 1)) {
            return false;
        }
    }
    return true;
}

}  // namespace detail

template <class E>
requires Record<E> || EnumMember<E>
struct Direct<std::vector<E>> : detail::DirectObject<std::vector<E>> {
    static bool Object(DirectReader& in, std::uint8_t code, std::vector<E>& out, int depth) {
        return detail::DirectArray(in, code, out, depth);
    }
};

template <class E>
requires Record<E> || EnumMember<E>
struct Direct<std::optional<std::vector<E>>> : detail::DirectObject<std::optional<std::vector<E>>> {
    static bool Null(std::optional<std::vector<E>>& out) {
        out.reset();
        return true;
    }
    static bool Object(DirectReader& in, std::uint8_t code, std::optional<std::vector<E>>& out,
                       int depth) {
        return detail::DirectArray(in, code, out.emplace(), depth);
    }
};

/// Reads a whole stream straight into `out` when it takes a shape the direct path follows; false
/// (with `out` in any state) when it must be read in full instead.
template <Record T>
bool DecodeDirectInto(std::span<const std::byte> bytes, T& out) {
    DirectReader in(bytes);
    std::int32_t rootId = 0;
    std::int32_t id = 0;
    std::uint8_t code = 0;
    return in.Header(rootId) && in.Code(code) && in.PeekI32(id) && id == rootId &&
           Direct<T>::Object(in, code, out, 1) && in.Rest();
}

}  // namespace Veltro::SaveSystem::Nrbf
