#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

/// How an image keeps its pixels.
enum class PixelFormat : std::uint8_t {
    Rgba8,   ///< four bytes a pixel
    Alpha8,  ///< one byte a pixel: the alpha of a white image (font atlases), a quarter the size
};

/// Pixels in memory, row 0 at the bottom (as OpenGL reads textures). Used for textures generated
/// at start-up, font atlases and screenshots. The renderer uploads an image as a texture and
/// uploads it again whenever `version` changes. The interface and billboard passes draw an
/// Alpha8 image as white with that alpha; meshes and screenshots take Rgba8 images.
struct Image {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Rgba8;
    std::vector<std::uint8_t> pixels;  // width * height * BytesPerPixel() bytes
    std::uint64_t version = 0;

    Image() = default;
    /// Opaque white (Rgba8) or fully covered (Alpha8).
    Image(int w, int h, PixelFormat f = PixelFormat::Rgba8)
        : width(w), height(h), format(f), pixels(PixelCount(w, h) * BytesPerPixel(f), 255) {}
    void Touch() { ++version; }

    static std::size_t BytesPerPixel(PixelFormat f) { return f == PixelFormat::Alpha8 ? 1 : 4; }
    std::size_t BytesPerPixel() const { return BytesPerPixel(format); }
    /// The bytes `pixels` must hold.
    std::size_t ByteSize() const { return PixelCount(width, height) * BytesPerPixel(); }

private:
    static std::size_t PixelCount(int w, int h) {
        return w > 0 && h > 0 ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) : 0;
    }
};

/// Turns the rows upside down: from the top-down order of files and windowing systems to an
/// Image's bottom-up one, or back.
inline void FlipRows(Image& image) {
    const std::size_t row =
        static_cast<std::size_t>(std::max(image.width, 0)) * image.BytesPerPixel();
    auto top = image.pixels.begin();
    auto bottom = image.pixels.begin() + static_cast<std::ptrdiff_t>(image.ByteSize());
    for (int y = 0; y < image.height / 2; ++y) {
        bottom -= static_cast<std::ptrdiff_t>(row);
        std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(row), bottom);
        top += static_cast<std::ptrdiff_t>(row);
    }
}

}  // namespace Engine
