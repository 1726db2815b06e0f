#pragma once

#include <filesystem>

#include "engine/render/image.h"

namespace Engine {

/// Writes `image` (row 0 at the bottom) as a PNG file (top row first): RGBA, or grey for an
/// Alpha8 image.. Throws
/// std::invalid_argument for an image whose pixels do not match its size and RenderError when
/// the file cannot be written.
void WritePng(const Image& image, const std::filesystem::path& path);

}  // namespace Engine
