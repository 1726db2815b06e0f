#pragma once

#include <cstdint>
#include <span>

#include "engine/render/image.h"

namespace Engine {

/// The RGBA image a PNG file's bytes hold, row 0 at the bottom as every Image has it. Throws
/// RenderError for bytes that are no PNG or a damaged one.
Image DecodePng(std::span<const std::uint8_t> bytes);

}  // namespace Engine
