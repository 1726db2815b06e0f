/*
 * Checks how an element's rectangle follows from its anchors, pivot, position and size, and how
 * the canvas scale enters into it. The first tests call Compute and ScaleFactor directly with
 * explicit inputs. The later ones build a tree, run BuildDrawList to lay it out for a window and
 * then read WorldRect, which shows the results passed from parent to child.
 */
#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "ui_fixture.h"

namespace Engine {
namespace {

// Compares with a tolerance of a thousandth of a pixel, since the edges come from float
// arithmetic.
void ExpectRect(const PixelRect& actual, const PixelRect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

TEST(UiRect, ComputesItsRectFromAnchorsPivotAndScale) {
    struct Case {
        const char* name;
        // The anchors pick points of the parent as fractions, and the size is the span between
        // them plus sizeDelta times scale. The pivot is the fraction of the element that sits on
        // the anchor point shifted by position times scale. For the horizontal band the span is
        // 400 x 0, so the size is 400 x 100; the pivot (0.5, 1) sits at (300, 1000), which gives
        // (100, 900) to (500, 1000).
        glm::vec2 anchorMin, anchorMax, position, size, pivot;
        float scale;
        PixelRect expected;
    };
    const PixelRect parent{{100, 200}, {500, 1000}};  // 400 x 800
    const Case cases[] = {
        {"centred point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {0.5f, 0.5f},
         1.0f,
         {{250, 575}, {350, 625}}},
        {"bottom-left pivot",
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {0, 0},
         1.0f,
         {{110, 220}, {210, 270}}},
        {"top-right pivot",
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         {1, 1},
         1.0f,
         {{390, 940}, {490, 990}}},
        {"full stretch",
         {0, 0},
         {1, 1},
         {0, 0},
         {0, 0},
         {0.5f, 0.5f},
         1.0f,
         {{100, 200}, {500, 1000}}},
        {"stretch with inset",
         {0, 0},
         {1, 1},
         {0, 0},
         {-40, -80},
         {0.5f, 0.5f},
         1.0f,
         {{120, 240}, {480, 960}}},
        {"horizontal band",
         {0, 1},
         {1, 1},
         {0, 0},
         {0, 100},
         {0.5f, 1},
         1.0f,
         {{100, 900}, {500, 1000}}},
        {"half scale",
         {0, 0},
         {0, 0},
         {100, 100},
         {200, 100},
         {0, 0},
         0.5f,
         {{150, 250}, {250, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TestWorld test;
        UiRect& rect = test.Create("element").AddComponent<UiRect>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.anchoredPosition = c.position;
        rect.sizeDelta = c.size;
        rect.pivot = c.pivot;
        // The parent rectangle and scale are passed in, so no canvas or frame is needed. Scale
        // affects position and size but not the parent: at 0.5 the offset of 100 adds 50, giving
        // 150 and 250.
        ExpectRect(rect.Compute(parent, c.scale), c.expected);
    }
}

TEST(UiRect, SetStretchInsetsEachEdge) {
    TestSupport::TestWorld test;
    UiRect& rect = test.Create("element").AddComponent<UiRect>();
    // The last two arguments are insets from the lower-left and upper-right corners, both positive
    // inward: the far corner is (1000 - 30, 1000 - 40) = (970, 960).
    rect.SetStretch(glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(10, 20), glm::vec2(30, 40));
    ExpectRect(rect.Compute(PixelRect{{0, 0}, {1000, 1000}}, 1.0f), {{10, 20}, {970, 960}});
}

TEST(Canvas, ScaleFactorFollowsTheWindow) {
    struct Case {
        glm::ivec2 window;
        float match;
        float scale;
    };
    // A match of 0 follows the width over 1080 and a match of 1 the height over 1920. Between them
    // the ratios blend as powers: for 1080 x 960 at 0.5 the result is sqrt(1 * 0.5) = 0.7071, not
    // the average 0.75. An empty window gives 1 instead of a zero scale.
    const Case cases[] = {
        {{540, 960}, 0.0f, 0.5f},         {{540, 960}, 0.5f, 0.5f},  {{540, 960}, 1.0f, 0.5f},
        {{1080, 1920}, 0.5f, 1.0f},       {{1080, 960}, 0.0f, 1.0f}, {{1080, 960}, 1.0f, 0.5f},
        {{1080, 960}, 0.5f, 0.70710678f}, {{0, 0}, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        TestSupport::TestWorld test;
        Canvas& canvas = test.Create("canvas").AddComponent<Canvas>();
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(c.window), c.scale, 1e-5f)
            << c.window.x << "x" << c.window.y << " match " << c.match;
    }
}

TEST(UiRect, NestedRectsScaleWithTheCanvas) {
    struct Case {
        glm::ivec2 window;
        PixelRect panel;
        PixelRect badge;
    };
    // The panel stretches over the canvas inset by 40 units; the badge hangs at its top right.
    const Case cases[] = {
        {{1080, 1920}, {{40, 40}, {1040, 1880}}, {{940, 1830}, {1040, 1880}}},
        {{540, 960}, {{20, 20}, {520, 940}}, {{470, 915}, {520, 940}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.x);
        UiTest::UiFixture ui;
        SceneObject& canvas = ui.MakeCanvas();
        SceneObject& panelObject = ui.test.Create("panel", &canvas);
        UiRect& panel = panelObject.AddComponent<UiRect>();
        panel.SetStretch(glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(40.0f), glm::vec2(40.0f));
        UiRect& badge = ui.test.Create("badge", &panelObject).AddComponent<UiRect>();
        // Anchor and pivot both at (1, 1) keep the badge's top-right corner on the panel's. At
        // half scale its 100 x 50 units become 50 x 25 pixels, from (470, 915) to (520, 940).
        badge.SetRect(glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(100, 50), glm::vec2(1.0f));
        // Must come before the WorldRect calls, because it lays the tree out for this window.
        ui.ui.BuildDrawList(c.window);
        ExpectRect(panel.WorldRect(), c.panel);
        ExpectRect(badge.WorldRect(), c.badge);
    }
}

TEST(UiRect, AnObjectWithoutARectPassesItsParentsRectOn) {
    UiTest::UiFixture ui;
    SceneObject& canvas = ui.MakeCanvas();
    SceneObject& box = ui.MakeBox("box", canvas, glm::vec2(100), glm::vec2(200));
    // Has no rectangle of its own, so `inner` must stretch over the box, 100 to 300, and not over
    // the whole canvas.
    SceneObject& group = ui.test.Create("group", &box);
    UiRect& inner = ui.test.Create("inner", &group).AddComponent<UiRect>();
    inner.SetStretch();
    ui.ui.BuildDrawList(glm::ivec2(1080, 1920));
    ExpectRect(inner.WorldRect(), {{100, 100}, {300, 300}});
}

}  // namespace
}  // namespace Engine
