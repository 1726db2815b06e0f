/*
 * Checks that the window icon is a 64 by 64 picture with a clear corner and a solid middle, and
 * that the PNG decoder throws on data it cannot read.
 */
#include "app/window_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/png_reader.h"
#include "engine/render/render_error.h"

namespace App {
namespace {

// Pixels are rows of four bytes with alpha last: (32, 32) at width 64 is byte (32 * 64 + 32) * 4 +
// 3 = 8323.
std::uint8_t AlphaAt(const Engine::Image& image, int x, int y) {
    return image.pixels.at((static_cast<std::size_t>(y) * image.width + x) * 4 + 3);
}

TEST(WindowIcon, IsTheRoundedTileDrawnAt64Pixels) {
    const Engine::Image icon = WindowIconImage();
    ASSERT_EQ(icon.width, 64);
    ASSERT_EQ(icon.height, 64);
    EXPECT_EQ(icon.pixels.size(), icon.ByteSize());
    EXPECT_EQ(AlphaAt(icon, 0, 0), 0) << "the tile's rounded corner leaves the corner clear";
    EXPECT_EQ(AlphaAt(icon, 32, 32), 255) << "the tile covers the middle";
}

TEST(DecodePng, RefusesBytesThatAreNoPicture) {
    const std::vector<std::uint8_t> cases[] = {
        {},
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0},
        {'G', 'I', 'F', '8', '9', 'a'},
    };
    for (const auto& bytes : cases)
        EXPECT_THROW(Engine::DecodePng(bytes), Engine::RenderError) << bytes.size() << " bytes";
}

}  // namespace
}  // namespace App
