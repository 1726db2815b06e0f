#pragma once

#include <cstddef>
#include <vector>

#include "toolkit/save/nrbf/value.h"

namespace Veltro::SaveSystem::Nrbf {

/// Writes `root` as one stream the runtime's own reader accepts: each library before its first
/// use, the root, then every reference object first-in first-out; value types inline with
/// negative ids, a ClassWithId for every layout already written, each shared object once and
/// referenced after. Throws FormatError for a graph no stream can hold (a primitive member that
/// holds something else, a null root, nesting past kMaxDepth ...).
std::vector<std::byte> WriteStream(const Value& root);

/// Makes in `root`'s graph the changes WriteStream makes while writing it, so that the graph then
/// equals what the written stream reads back as. There is one: a Dictionary whose Int32 HashSize
/// is 0 although it holds pairs gets the bucket count of its pair count, since the runtime's
/// reader would otherwise drop every pair.
void ApplyWriterMends(const Value& root);

}  // namespace Veltro::SaveSystem::Nrbf
