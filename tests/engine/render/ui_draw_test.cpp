#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/world_system.h"
#include "engine/ui/ui_draw_source.h"
#include "render_fixture.h"

namespace Engine::RenderTesting {
namespace {

// Hands the renderer whatever list the test put in it, and remembers the size it was asked for.
class FixedInterface : public WorldSystem, public UiDrawSource {
public:
    const UiDrawList& BuildDrawList(glm::ivec2 drawablePixels) override {
        askedSize = drawablePixels;
        // Throwing after the size is stored imitates a layout that breaks halfway through a frame.
        if (fail)
            throw std::runtime_error("layout failed");
        // This is a reference to the member, so the caller sees the test's own list and not a
        // copy.
        return list;
    }
    UiDrawList list;
    glm::ivec2 askedSize{0};
    bool fail = false;
};

UiQuad Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    UiQuad quad;
    quad.min = min;
    quad.max = max;
    quad.color = color;
    return quad;
}

class UiDrawTest : public RenderTest {
protected:
    // A skip inside the base SetUp only returns from that function, so it has to be checked for
    // again before the world is used. gtest then leaves out the test body, and no test sees the
    // null pointer.
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped())
            return;
        ui = &test.World().AddSystem<FixedInterface>();
    }
    FixedInterface* ui = nullptr;
};

TEST_F(UiDrawTest, AHalfTransparentQuadBlendsOverTheThreeDView) {
    Camera& camera = AddCamera();
    AddMesh(Mesh::Box({4.0f, 4.0f, 1.0f}), Plain({1.0f, 0.0f, 0.0f, 1.0f}), {0, 0, 3});
    // The quad covers the whole frame. Half white over red gives 0.5 + 0.5 = 1 for red and 0.5 + 0
    // = 0.5 for green and blue, hence 255, 128, 128.
    ui->list.quads.push_back(Rect({0, 0}, {540, 960}, {1.0f, 1.0f, 1.0f, 0.5f}));
    const Image frame = Frame();
    EXPECT_EQ(ui->askedSize, glm::ivec2(540, 960));
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({0, 0, 3})), {255, 128, 128, 255}));
}

TEST_F(UiDrawTest, LaterQuadsAreDrawnOnTop) {
    AddCamera();
    ui->list.quads.push_back(Rect({100, 100}, {300, 300}, {1, 0, 0, 1}));
    ui->list.quads.push_back(Rect({200, 200}, {400, 400}, {0, 1, 0, 1}));
    const Image frame = Frame();
    // The three points lie in the first quad alone, in the overlap of both, and beside both but
    // within their common bounds.
    EXPECT_TRUE(NearPixel(PixelAt(frame, 150, 150), {255, 0, 0, 255}));
    EXPECT_TRUE(NearPixel(PixelAt(frame, 250, 250), {0, 255, 0, 255}));
    EXPECT_TRUE(NearPixel(PixelAt(frame, 350, 150), SkyPixel()));
}

TEST_F(UiDrawTest, AClipRectangleCutsTheQuadAndOnlyThatOne) {
    AddCamera();
    UiQuad clipped = Rect({0, 0}, {540, 960}, {0, 1, 0, 1});
    // The order is left, low y, right, high y. The low edges belong to the clip and the high ones
    // do not: (299, 399) is still drawn, while x = 300 and y = 199 show the sky.
    clipped.clip = {100.0f, 200.0f, 300.0f, 400.0f};
    ui->list.quads.push_back(clipped);
    // This quad lies wholly outside the clip above, so it would vanish if the clip stayed set for
    // the next quad.
    ui->list.quads.push_back(Rect({400, 800}, {500, 900}, {0, 0, 1, 1}));
    const Image frame = Frame();
    EXPECT_TRUE(NearPixel(PixelAt(frame, 150, 250), {0, 255, 0, 255}));
    EXPECT_TRUE(NearPixel(PixelAt(frame, 299, 399), {0, 255, 0, 255}));
    for (const glm::ivec2 outside :
         {glm::ivec2(50, 250), glm::ivec2(150, 450), glm::ivec2(300, 300), glm::ivec2(150, 199)})
        EXPECT_TRUE(NearPixel(PixelAt(frame, outside.x, outside.y), SkyPixel()))
            << outside.x << ", " << outside.y;
    EXPECT_TRUE(NearPixel(PixelAt(frame, 450, 850), {0, 0, 255, 255}));
}

TEST_F(UiDrawTest, ATexturedQuadShowsItsImageTintedAndReuploadsWhenTheImageChanges) {
    AddCamera();
    auto image = std::make_shared<Image>(2, 1);
    image->pixels = {255, 255, 255, 255, 0, 0, 255, 255};              // white left, blue right
    UiQuad quad = Rect({0, 0}, {400, 100}, {1.0f, 1.0f, 0.0f, 1.0f});  // tinted yellow
    quad.image = image;
    ui->list.quads.push_back(quad);
    Image frame = Frame();
    // Colour and tint are multiplied: white times yellow stays yellow, and blue times yellow is
    // black. The x values 100 and 300 are the centres of the two texels, each stretched to 200
    // pixels.
    EXPECT_TRUE(NearPixel(PixelAt(frame, 100, 50), {255, 255, 0, 255}));
    EXPECT_TRUE(NearPixel(PixelAt(frame, 300, 50), {0, 0, 0, 255}));
    // The pixels change inside the same image object, so the pointer in the quad stays equal;
    // Touch is what tells the renderer that its uploaded copy is out of date.
    image->pixels = {0, 255, 0, 255, 0, 255, 0, 255};
    image->Touch();
    frame = Frame();
    EXPECT_TRUE(NearPixel(PixelAt(frame, 300, 50), {0, 255, 0, 255}));
}

TEST_F(UiDrawTest, AnAlphaMaskDrawsItsTintWhereCoveredAndLeavesTheNextQuadAlone) {
    AddCamera();
    // Rows of three bytes: the second row starts off a 4-byte boundary.
    auto mask = std::make_shared<Image>(3, 2, PixelFormat::Alpha8);
    // Each texel covers 100 x 100 pixels, and the points below are texel centres. The first row is
    // drawn at the low y: covered, empty, covered; the second is the reverse.
    mask->pixels = {255, 0, 255, 0, 255, 0};
    UiQuad quad = Rect({0, 0}, {300, 200}, {1.0f, 0.0f, 0.0f, 1.0f});
    quad.image = mask;
    ui->list.quads.push_back(quad);
    // This quad has no image and must come out solid blue, which fails if the mask or its texture
    // stays bound.
    ui->list.quads.push_back(Rect({400, 800}, {500, 900}, {0, 0, 1, 1}));
    const Image frame = Frame();
    const glm::ivec4 red(255, 0, 0, 255);
    EXPECT_TRUE(NearPixel(PixelAt(frame, 50, 50), red));
    EXPECT_TRUE(NearPixel(PixelAt(frame, 150, 50), SkyPixel()));
    EXPECT_TRUE(NearPixel(PixelAt(frame, 250, 50), red));
    EXPECT_TRUE(NearPixel(PixelAt(frame, 50, 150), SkyPixel()));
    EXPECT_TRUE(NearPixel(PixelAt(frame, 150, 150), red));
    EXPECT_TRUE(NearPixel(PixelAt(frame, 450, 850), {0, 0, 255, 255}));
}

TEST_F(UiDrawTest, AFailingInterfaceIsLoggedAndTheSceneStillShows) {
    Camera& camera = AddCamera();
    AddMesh(Mesh::Box(), Plain({1.0f, 0.0f, 0.0f, 1.0f}), {0, 0, 5});
    ui->fail = true;
    const Image frame = Frame();
    // The error must cost the frame its interface and nothing else, so the box is still red.
    EXPECT_TRUE(NearPixel(PixelAt(frame, camera.WorldToScreen({0, 0, 5})), {255, 0, 0, 255}));
    EXPECT_TRUE(test.log.Contains(LogLevel::Error, "layout failed"));
}

}  // namespace
}  // namespace Engine::RenderTesting
