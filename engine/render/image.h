#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

/// RGBA8 pixels in memory, row 0 at the bottom (as OpenGL reads textures). Used for textures
/// generated at start-up, font atlases and screenshots. The renderer uploads an image as a texture
/// and uploads it again whenever `version` changes.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
    std::uint64_t version = 0;

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 255) {}
    void Touch() { ++version; }
};

}  // namespace Engine
