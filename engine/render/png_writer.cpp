#include "engine/render/png_writer.h"

#include <stb_image_write.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/render_error.h"

namespace Engine {

void WritePng(const Image& image, const std::filesystem::path& path) {
    // An Alpha8 image (a font atlas) is written as grey.
    const std::size_t row = static_cast<std::size_t>(image.width) * image.BytesPerPixel();
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != row * static_cast<std::size_t>(image.height))
        throw std::invalid_argument("WritePng: the image's pixels do not match its size");
    // PNG rows run from the top down; ours from the bottom up.
    const std::uint8_t* last =
        image.pixels.data() + row * static_cast<std::size_t>(image.height - 1);
    const int stride = -static_cast<int>(row);
    if (stbi_write_png(path.string().c_str(), image.width, image.height,
                       static_cast<int>(image.BytesPerPixel()), last, stride) == 0)
        throw RenderError("WritePng: cannot write '" + path.string() + "'");
}

}  // namespace Engine
