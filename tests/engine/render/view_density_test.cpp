// The 3D view may draw fewer pixels than the window has and be stretched over it (a phone's
// dense screen); the frame keeps the window's size, and everything stays where it was drawn.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/gl/frame_target.h"
#include "render_fixture.h"

namespace Engine {
namespace {

class ViewDensity : public RenderTesting::RenderTest {
protected:
    // A white box turned about the view axis, so that its edges slant across the pixels.
    void AddTurnedBox() {
        AddCamera({0.0f, 0.0f, -10.0f});
        AddMesh(Mesh::Box({3.0f, 3.0f, 3.0f}), Plain({1.0f, 1.0f, 1.0f, 1.0f}), {0, 0, 0})
            .GetTransform()
            .Rotation(EulerDegrees(0.0f, 0.0f, 25.0f));
    }

    // Pixels of `frame`'s middle row that are neither the sky nor the white box.
    static int BlendedInMiddleRow(const Image& frame) {
        const glm::ivec4 white{255, 255, 255, 255};
        int blended = 0;
        for (int x = 0; x < frame.width; ++x) {
            const glm::ivec4 pixel = PixelAt(frame, x, frame.height / 2);
            if (!RenderTesting::NearPixel(pixel, SkyPixel(), 3) &&
                !RenderTesting::NearPixel(pixel, white, 3))
                ++blended;
        }
        return blended;
    }
};

TEST_F(ViewDensity, AViewAtHalfTheDensityIsStretchedOverTheWholeWindow) {
    AddTurnedBox();
    const Image full = Frame();
    EXPECT_EQ(BlendedInMiddleRow(full), 0) << "one sample per pixel: hard edges";

    render_->maxViewDensity = 0.5f;
    const Image stretched = Frame();
    ASSERT_EQ(stretched.width, full.width);
    ASSERT_EQ(stretched.height, full.height);
    // The box is where it was, the sky around it; its edges are stretched from fewer pixels.
    EXPECT_TRUE(RenderTesting::NearPixel(PixelAt(stretched, 270, 480), {255, 255, 255, 255}, 3));
    EXPECT_TRUE(RenderTesting::NearPixel(PixelAt(stretched, 20, 20), SkyPixel(), 3));
    EXPECT_TRUE(RenderTesting::NearPixel(PixelAt(stretched, 520, 940), SkyPixel(), 3));
    EXPECT_GT(BlendedInMiddleRow(stretched), 0);
}

TEST_F(ViewDensity, AViewDenserThanTheLimitIsNotScaled) {
    render_->maxViewDensity = 2.0f;
    AddTurnedBox();
    EXPECT_EQ(BlendedInMiddleRow(Frame()), 0);
}

using FrameTargetView = RenderTesting::RenderTest;

TEST_F(FrameTargetView, ASmallerViewFillsThePicture) {
    FrameTarget target;
    target.Bind({64, 32}, {32, 16});
    EXPECT_EQ(target.ViewSize(), glm::ivec2(32, 16));
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    target.Resolve();
    const Image picture = target.Read();
    ASSERT_EQ(picture.width, 64);
    for (const glm::ivec2 at : {glm::ivec2(1, 1), glm::ivec2(62, 30), glm::ivec2(40, 20)})
        EXPECT_TRUE(RenderTesting::NearPixel(PixelAt(picture, at.x, at.y), {255, 0, 0, 255}))
            << at.x << "," << at.y;
    // A view larger than the picture, or of no size, is the picture's size.
    target.Bind({64, 32}, {100, 100});
    EXPECT_EQ(target.ViewSize(), glm::ivec2(64, 32));
    target.Bind({64, 32}, {0, 0});
    EXPECT_EQ(target.ViewSize(), glm::ivec2(64, 32));
}

}  // namespace
}  // namespace Engine
