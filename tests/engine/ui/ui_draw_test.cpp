/*
 * Checks the quads that the interface system builds for images: their size under partial fill,
 * their order and their scale with the window. Each test builds a small tree of boxes, calls
 * BuildDrawList for a window size and inspects the returned list. At 1080 x 1920 one design unit
 * is one pixel, so expected corners can be read straight from the box positions.
 */
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace Engine {
namespace {

// Keeps the draw order, so a test that gives each element its own colour can read the order back.
std::vector<glm::vec4> Colors(const UiDrawList& list) {
    std::vector<glm::vec4> colors;
    for (const UiQuad& quad : list.quads)
        colors.push_back(quad.color);
    return colors;
}

TEST(UiImage, FilledQuadsShrinkWithTheFillAmount) {
    // Filling cuts the quad and its texture coordinates by the same fraction, so the sprite is
    // cropped, not squeezed. A horizontal fill of 0.25 ends at 100 + 0.25 * 200 = 150 with u =
    // 0.25; a vertical fill of 0.5 ends at 100 + 0.5 * 100 = 150 with v = 0.5. The amount of 3 is
    // limited to 1.
    struct Case {
        FillMethod method;
        float fill;
        glm::vec2 max;
        glm::vec2 uvMax;
    };
    // A 200 x 100 image at (100, 100), its sprite's uvs 0..1.
    const Case cases[] = {
        {FillMethod::Horizontal, 1.0f, {300, 200}, {1, 1}},
        {FillMethod::Horizontal, 0.25f, {150, 200}, {0.25f, 1}},
        {FillMethod::Vertical, 0.5f, {300, 150}, {1, 0.5f}},
        {FillMethod::Horizontal, 3.0f, {300, 200}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        UiTest::UiFixture ui;
        SceneObject& bar = ui.MakeBox("bar", ui.MakeCanvas(), glm::vec2(100), glm::vec2(200, 100));
        UiImage& image = *bar.GetComponent<UiImage>();
        image.sprite = std::make_shared<Image>(4, 4);
        image.type = ImageType::Filled;
        image.fillMethod = c.method;
        image.fillAmount = c.fill;
        const UiDrawList& list = ui.ui.BuildDrawList(glm::ivec2(1080, 1920));
        ASSERT_EQ(list.quads.size(), 1u);
        EXPECT_EQ(list.quads[0].min, glm::vec2(100, 100));
        EXPECT_EQ(list.quads[0].max, c.max);
        EXPECT_EQ(list.quads[0].uvMin, glm::vec2(0, 0));
        EXPECT_EQ(list.quads[0].uvMax, c.uvMax);
        EXPECT_EQ(list.quads[0].image, image.sprite);
    }
}

TEST(UiImage, AnEmptyFillOrANanDrawsNothing) {
    // NaN compares false with everything, so an ordinary clamp or a `fill <= 0` test would let it
    // through; it has to be treated as empty too.
    for (float fill : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        UiTest::UiFixture ui;
        SceneObject& bar = ui.MakeBox("bar", ui.MakeCanvas(), glm::vec2(0), glm::vec2(200, 100));
        bar.GetComponent<UiImage>()->type = ImageType::Filled;
        bar.GetComponent<UiImage>()->fillAmount = fill;
        EXPECT_TRUE(ui.ui.BuildDrawList(glm::ivec2(1080, 1920)).quads.empty()) << fill;
    }
}

TEST(UiImage, ASimpleImageIgnoresTheFillAmount) {
    UiTest::UiFixture ui;
    SceneObject& box = ui.MakeBox("box", ui.MakeCanvas(), glm::vec2(0), glm::vec2(200, 100));
    // An amount of zero would hide a filled image, but this one keeps its default type and its
    // full 200 x 100 quad.
    box.GetComponent<UiImage>()->fillAmount = 0.0f;
    const UiDrawList& list = ui.ui.BuildDrawList(glm::ivec2(1080, 1920));
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_EQ(list.quads[0].max, glm::vec2(200, 100));
}

TEST(UiDraw, ParentsDrawBeforeChildrenAndCanvasesBySortOrder) {
    UiTest::UiFixture ui;
    // Created first but given the higher sort order, so creation order alone would fail the test.
    SceneObject& top = ui.MakeCanvas("top", 2);
    SceneObject& bottom = ui.MakeCanvas("bottom", 1);
    // The red values rise in the expected drawing order, and the hidden box gets 0.5, which must
    // not appear in the result.
    const auto paint = [](SceneObject& object, float red) {
        object.GetComponent<UiImage>()->color = glm::vec4(red, 0, 0, 1);
    };
    SceneObject& parent = ui.MakeBox("parent", bottom, glm::vec2(0), glm::vec2(100));
    paint(parent, 0.1f);
    paint(ui.MakeBox("child", parent, glm::vec2(0), glm::vec2(50)), 0.2f);
    paint(ui.MakeBox("sibling", bottom, glm::vec2(0), glm::vec2(100)), 0.3f);
    paint(ui.MakeBox("over", top, glm::vec2(0), glm::vec2(100)), 0.4f);
    paint(ui.MakeBox("hidden", bottom, glm::vec2(0), glm::vec2(100)), 0.5f);
    bottom.GetTransform().Find("hidden")->Object().SetActive(false);

    const std::vector<glm::vec4> expected{
        {0.1f, 0, 0, 1}, {0.2f, 0, 0, 1}, {0.3f, 0, 0, 1}, {0.4f, 0, 0, 1}};
    EXPECT_EQ(Colors(ui.ui.BuildDrawList(glm::ivec2(1080, 1920))), expected);
}

TEST(UiDraw, QuadsScaleWithTheWindow) {
    UiTest::UiFixture ui;
    ui.MakeBox("box", ui.MakeCanvas(), glm::vec2(100, 200), glm::vec2(300, 400));
    const UiDrawList& list = ui.ui.BuildDrawList(glm::ivec2(540, 960));
    ASSERT_EQ(list.quads.size(), 1u);
    // At half scale the box from (100, 200) to (400, 600) becomes (50, 100) to (200, 300).
    EXPECT_EQ(list.quads[0].min, glm::vec2(50, 100));
    EXPECT_EQ(list.quads[0].max, glm::vec2(200, 300));
    // Building a list also adopts its window size, replacing the one that the fixture set.
    EXPECT_EQ(ui.ui.ScreenSize(), glm::ivec2(540, 960));
}

TEST(UiDraw, AnElementThatCannotDrawIsLoggedOnceAndTheRestStillDraws) {
    // Stands for an element whose drawing fails in each frame.
    class Broken : public UiGraphic {
    public:
        void AppendQuads(const PixelRect&, float, UiDrawList&) override {
            throw std::runtime_error("no atlas");
        }
    };
    UiTest::UiFixture ui;
    SceneObject& canvas = ui.MakeCanvas();
    // Placed before the box, so the box is drawn only if building goes on after the exception.
    ui.test.Create("broken", &canvas).AddComponent<Broken>();
    ui.MakeBox("box", canvas, glm::vec2(0), glm::vec2(100));
    ui.ui.BuildDrawList(glm::ivec2(1080, 1920));
    // The second build throws again, yet the error count below must stay at one; otherwise a
    // broken element would fill the log frame after frame.
    EXPECT_EQ(ui.ui.BuildDrawList(glm::ivec2(1080, 1920)).quads.size(), 1u);
    EXPECT_EQ(ui.test.log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(ui.test.log.Contains(LogLevel::Error, "no atlas"));
}

}  // namespace
}  // namespace Engine
