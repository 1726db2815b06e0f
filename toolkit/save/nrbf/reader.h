#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "toolkit/save/nrbf/value.h"

namespace Veltro::SaveSystem::Nrbf {

/// Reads one whole stream (header to MessageEnd) and returns its root object. Throws
/// FormatError on any damaged, truncated or hostile input; bytes after MessageEnd are ignored.
Value ReadStream(std::span<const std::byte> bytes);
Value ReadStream(std::string_view bytes);

}  // namespace Veltro::SaveSystem::Nrbf
