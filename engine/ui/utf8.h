#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// Decodes UTF-8; each malformed, overlong or surrogate sequence becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace Engine
