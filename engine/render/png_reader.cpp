/*
 * Decodes PNG bytes with stb_image into an Image, then flips the rows to put the bottom one first.
 */
#include "engine/render/png_reader.h"

#include <stb_image.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/render_error.h"

namespace Engine {

Image DecodePng(std::span<const std::uint8_t> bytes) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Requests 4 channels whatever the file stores, so a 2 x 2 grey PNG still yields 16 bytes; the
    // deleter frees them even if a later step throws.
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                              &channels, 4),
        stbi_image_free);
    if (!decoded)
        throw RenderError(std::string("DecodePng: ") + stbi_failure_reason());
    Image image(width, height);
    // ByteSize() must not exceed width * height * 4, the size of stb's buffer.
    std::copy_n(decoded.get(), image.ByteSize(), image.pixels.begin());
    // PNG rows run from the top down; ours from the bottom up.
    FlipRows(image);
    return image;
}

}  // namespace Engine
