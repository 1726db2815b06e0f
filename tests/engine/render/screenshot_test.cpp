/*
 * Checks that captured frames, and the PNG files written from them, show what was drawn, the right
 * way up and at the window's size. BottomBand puts a known red strip into the frame through the
 * interface's draw list, so one pixel near the bottom and one near the top reveal a flip. Decode
 * reads a written file back into a DecodedPng, whose rows count from the top, while PixelAt counts
 * them from the bottom. Further tests cover drawing into the window after a frame, resizing, and
 * calls that must throw.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/render/gl/gl_api.h"
#include "engine/render/png_writer.h"
#include "engine/ui/ui_draw_source.h"
#include "render_fixture.h"

namespace Engine::RenderTesting {
namespace {

struct DecodedPng {
    int width = 0;
    int height = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, stbi_image_free};
    // Call it only after a successful decode, with both coordinates inside the picture. At a width
    // of 540, pixel (10, 959) starts at byte (959 * 540 + 10) * 4 = 2071480.
    glm::ivec4 At(int x, int rowFromTop) const {
        const stbi_uc* p = pixels.get() + (static_cast<std::size_t>(rowFromTop) * width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

DecodedPng Decode(const std::filesystem::path& path) {
    DecodedPng png;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, which At relies on. A
    // failed load leaves the pixels null, for the caller to check.
    png.pixels.reset(stbi_load(path.string().c_str(), &png.width, &png.height, &channels, 4));
    return png;
}

// Paints the bottom band of the window red, so a flipped file would show it at the top.
class BottomBand : public WorldSystem, public UiDrawSource {
public:
    const UiDrawList& BuildDrawList(glm::ivec2 pixels) override {
        // The list is a member returned by reference, so without the clear every call would add
        // one more quad.
        list.quads.clear();
        UiQuad quad;
        quad.max = {static_cast<float>(pixels.x), 100.0f};
        quad.color = {1.0f, 0.0f, 0.0f, 1.0f};
        list.quads.push_back(quad);
        return list;
    }
    UiDrawList list;
};

using ScreenshotTest = RenderTest;

TEST_F(ScreenshotTest, ThePngHasTheWindowsSizeAndItsBottomRowLast) {
    AddCamera();
    test.World().AddSystem<BottomBand>();
    const Image frame = Frame();
    EXPECT_EQ(glm::ivec2(frame.width, frame.height), window_->DrawableSize());
    EXPECT_TRUE(NearPixel(PixelAt(frame, 10, 10), {255, 0, 0, 255}));

    const std::filesystem::path path = test.DataFolder() / "shot.png";
    WritePng(frame, path);
    const DecodedPng png = Decode(path);
    ASSERT_NE(png.pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(png.width, 540);
    EXPECT_EQ(png.height, 960);
    EXPECT_TRUE(NearPixel(png.At(10, 959), {255, 0, 0, 255}));
    EXPECT_TRUE(NearPixel(png.At(10, 0), SkyPixel()));
}

// The window's back buffer is the driver's once shown: a capture must not read what is left in it.
TEST_F(ScreenshotTest, ACaptureShowsTheLastFrameWhateverTheWindowHoldsAfterIt) {
    AddCamera();
    test.World().AddSystem<BottomBand>();
    test.Step();
    // Framebuffer 0 is the window's own. If the capture read it, the magenta would fail the red
    // check below.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const Image frame = render_->CaptureFrame();
    EXPECT_TRUE(NearPixel(PixelAt(frame, 10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(NearPixel(PixelAt(frame, 10, 900), SkyPixel()));
    EXPECT_EQ(render_->FramesDrawn(), 1u) << "a capture is not a frame shown";
}

TEST_F(ScreenshotTest, CapturingBeforeAnyFrameIsAnError) {
    EXPECT_THROW(render_->CaptureFrame(), std::logic_error);
}

TEST_F(ScreenshotTest, AResizedWindowIsNoticedAndDrawnAtItsNewSize) {
    Camera& camera = AddCamera();
    Frame();
    int raised = 0;
    glm::ivec2 reported{0};
    Subscription token = window_->Resized.AddListener([&](glm::ivec2 size) {
        ++raised;
        reported = size;
    });
    window_->Resize({300, 400});
    const Image frame = Frame();
    if (window_->DrawableSize() == glm::ivec2(540, 960))
        GTEST_SKIP() << "this video driver does not resize its windows";
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(reported, window_->DrawableSize());
    EXPECT_EQ(glm::ivec2(frame.width, frame.height), reported);
    EXPECT_EQ(camera.ViewportSize(), reported);
    // A second frame at an unchanged size must not raise the event again.
    Frame();
    EXPECT_EQ(raised, 1);
}

TEST(PngWriterTest, BadImagesAndUnwritablePathsThrow) {
    Image truncated(4, 4);
    // Ten entries are too few for the 16 pixels of a 4 x 4 image.
    truncated.pixels.resize(10);
    EXPECT_THROW(WritePng(truncated, "never.png"), std::invalid_argument);
    EXPECT_THROW(WritePng(Image(), "never.png"), std::invalid_argument);
    EXPECT_THROW(WritePng(Image(2, 2), "/nonexistent-folder/shot.png"), RenderError);
}

}  // namespace
}  // namespace Engine::RenderTesting
