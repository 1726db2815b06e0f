#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/save/nrbf/value.h"

namespace Veltro::SaveSystem::Nrbf {

/// The runtime's names for `Dictionary<string, object>` and its parts, exactly as it writes them.
inline constexpr std::string_view kDictionaryType =
    "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.Object, mscorlib, "
    "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kComparerType =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.String, mscorlib, "
    "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kPairType =
    "System.Collections.Generic.KeyValuePair`2[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.Object, mscorlib, "
    "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kPairArrayType =
    "System.Collections.Generic.KeyValuePair`2[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.Object, mscorlib, "
    "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]][]";

using DictionaryEntries = std::vector<std::pair<std::string, Value>>;

/// The bucket count the runtime reports for a dictionary that had `count` keys inserted.
/// Never 0 when there are entries: a reader of the runtime drops every pair when it is.
std::int32_t DictionaryHashSize(std::size_t count);

/// A `Dictionary<string, object>` holding the entries in this order. Throws FormatError on a
/// repeated key, which the runtime would refuse to read.
Value MakeDictionary(const DictionaryEntries& entries);

bool IsDictionary(const Value& value);

/// The entries of a dictionary read from a stream (a missing or null KeyValuePairs is empty).
/// Throws FormatError when the value is not such a dictionary or a key is null or repeated.
DictionaryEntries ReadDictionary(const Value& value);

}  // namespace Veltro::SaveSystem::Nrbf
