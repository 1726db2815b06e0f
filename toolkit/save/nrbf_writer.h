#pragma once

#include <cstddef>
#include <vector>

#include "toolkit/save/nrbf_value.h"

namespace Veltro::SaveSystem::Nrbf {

/// Writes `root` as one stream the runtime's own reader accepts: each library before its first
/// use, the root, then every reference object first-in first-out; value types inline with
/// negative ids, a ClassWithId for every layout already written, each shared object once and
/// referenced after. Throws FormatError for a graph no stream can hold (a primitive member that
/// holds something else, a null root, nesting past kMaxDepth ...).
std::vector<std::byte> WriteStream(const Value& root);

}  // namespace Veltro::SaveSystem::Nrbf
