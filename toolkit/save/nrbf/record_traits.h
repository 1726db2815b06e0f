#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "toolkit/save/nrbf/bit_cast.h"
#include "toolkit/save/nrbf/types.h"

namespace Veltro::SaveSystem::Nrbf {

/// One member of a record: its name in the stream and the C++ field that holds it.
template <class T, class M>
struct FieldDef {
    using Record = T;
    using Member = M;
    std::string_view name;
    M T::*field;
};

template <class T, class M>
constexpr FieldDef<T, M> Field(std::string_view name, M T::*field) {
    return {name, field};
}

/// Describes a record type: `typeName`, `library` and `Members()` (a tuple of Field). The
/// default takes them from the record's own `kNrbfTypeName`, optional `kNrbfLibrary` (else the
/// game's library) and `static constexpr auto NrbfMembers()`; a header elsewhere may specialise
/// it instead.
template <class T>
struct RecordTraits;

template <class T>
concept HasNrbfMembers = requires {
    { T::kNrbfTypeName } -> std::convertible_to<std::string_view>;
    T::NrbfMembers();
};

template <HasNrbfMembers T>
struct RecordTraits<T> {
    static constexpr std::string_view typeName = T::kNrbfTypeName;
    static constexpr std::string_view library = [] {
        if constexpr (requires { T::kNrbfLibrary; }) {
            return std::string_view(T::kNrbfLibrary);
        } else {
            return kGameLibrary;
        }
    }();
    static constexpr auto Members() { return T::NrbfMembers(); }
};

/// Describes an enumeration written as the format writes enums: specialise it with
/// `static constexpr std::string_view typeName` (e.g. "Game.SlotItem+FoodType") and `library`.
template <class E>
struct EnumTraits;

template <class T>
concept Record = requires {
    { RecordTraits<T>::typeName } -> std::convertible_to<std::string_view>;
    { RecordTraits<T>::library } -> std::convertible_to<std::string_view>;
    RecordTraits<T>::Members();
};

template <class M>
constexpr std::optional<PrimitiveType> PrimitiveOf() {
    if constexpr (std::is_same_v<M, bool>) {
        return PrimitiveType::Boolean;
    } else if constexpr (std::is_same_v<M, std::int8_t>) {
        return PrimitiveType::SByte;
    } else if constexpr (std::is_same_v<M, std::uint8_t>) {
        return PrimitiveType::Byte;
    } else if constexpr (std::is_same_v<M, std::int16_t>) {
        return PrimitiveType::Int16;
    } else if constexpr (std::is_same_v<M, std::uint16_t>) {
        return PrimitiveType::UInt16;
    } else if constexpr (std::is_same_v<M, std::int32_t>) {
        return PrimitiveType::Int32;
    } else if constexpr (std::is_same_v<M, std::uint32_t>) {
        return PrimitiveType::UInt32;
    } else if constexpr (std::is_same_v<M, std::int64_t>) {
        return PrimitiveType::Int64;
    } else if constexpr (std::is_same_v<M, std::uint64_t>) {
        return PrimitiveType::UInt64;
    } else if constexpr (std::is_same_v<M, float>) {
        return PrimitiveType::Single;
    } else if constexpr (std::is_same_v<M, double>) {
        return PrimitiveType::Double;
    } else {
        return std::nullopt;
    }
}

template <class M>
concept PrimitiveMember = PrimitiveOf<M>()
.has_value();

template <class E>
concept EnumMember = std::is_enum_v<E> && PrimitiveMember<std::underlying_type_t<E>> && requires {
    { EnumTraits<E>::typeName } -> std::convertible_to<std::string_view>;
    { EnumTraits<E>::library } -> std::convertible_to<std::string_view>;
};

/// The raw bits the format stores for a primitive member (zero-extended little-endian value).
template <PrimitiveMember M>
constexpr std::uint64_t ToBits(M value) {
    if constexpr (std::is_same_v<M, bool>) {
        return value ? 1 : 0;
    } else if constexpr (std::is_same_v<M, float>) {
        return BitCast<std::uint32_t>(value);
    } else if constexpr (std::is_same_v<M, double>) {
        return BitCast<std::uint64_t>(value);
    } else {
        return static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<M>>(value));
    }
}

template <PrimitiveMember M>
constexpr M FromBits(std::uint64_t bits) {
    if constexpr (std::is_same_v<M, bool>) {
        return bits != 0;
    } else if constexpr (std::is_same_v<M, float>) {
        return BitCast<float>(static_cast<std::uint32_t>(bits));
    } else if constexpr (std::is_same_v<M, double>) {
        return BitCast<double>(bits);
    } else {
        return static_cast<M>(static_cast<std::make_unsigned_t<M>>(bits));
    }
}

/// An integer primitive of any width and sign, if its value fits U.
template <std::integral U>
std::optional<U> FitInteger(PrimitiveType type, std::uint64_t bits) {
    std::int64_t signedValue = 0;
    switch (type) {
        case PrimitiveType::SByte:
            signedValue = static_cast<std::int8_t>(bits);
            break;
        case PrimitiveType::Int16:
            signedValue = static_cast<std::int16_t>(bits);
            break;
        case PrimitiveType::Int32:
            signedValue = static_cast<std::int32_t>(bits);
            break;
        case PrimitiveType::Int64:
            signedValue = static_cast<std::int64_t>(bits);
            break;
        case PrimitiveType::Byte:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            if (std::in_range<U>(bits)) {
                return static_cast<U>(bits);
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
    if (std::in_range<U>(signedValue)) {
        return static_cast<U>(signedValue);
    }
    return std::nullopt;
}

}  // namespace Veltro::SaveSystem::Nrbf
