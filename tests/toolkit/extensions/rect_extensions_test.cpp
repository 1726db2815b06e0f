/*
 * Checks that the margin setters move the right edges of a stretched UiRect. The fixture builds a
 * panel with known insets through RectOffsets; the tests then change margins and look either at
 * the pixel rectangle from Layout or at the raw corner offsets. Both views matter because right
 * and top margins count inwards as positive, while the offsets behind them are negative.
 */
#include "toolkit/extensions/rect_extensions.h"

#include <gtest/gtest.h>

#include "engine/ui/pixel_rect.h"
#include "engine/ui/ui_rect.h"
#include "support/test_world.h"
#include "toolkit/extensions/rect_offsets.h"

namespace {

using Veltro::Extensions::RectExtensions;
using Veltro::Extensions::RectOffsets;

class RectExtensionsTest : public ::testing::Test {
protected:
    RectExtensionsTest() : rect(world.Create("Panel").AddComponent<Engine::UiRect>()) {
        // Inset 10, 20, 30, 40 (left, bottom, right, top) in a 1000 x 500 parent, with an
        // off-centre pivot so that a wrong pivot term shows.
        rect.SetStretch({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.pivot = {0.25f, 0.75f};
        RectOffsets::OffsetMin(rect, {10.0f, 20.0f});
        // The offset is measured from the parent's upper right corner, so an inset there is
        // negative: 1000 - 30 = 970 and 500 - 40 = 460.
        RectOffsets::OffsetMax(rect, {-30.0f, -40.0f});
    }

    // The parent starts at the origin, so the far edges read directly as parent size minus margin.
    Engine::PixelRect Layout() const {
        Engine::PixelRect parent;
        parent.min = {0.0f, 0.0f};
        parent.max = {1000.0f, 500.0f};
        return rect.Compute(parent, 1.0f);
    }

    // Declared before rect, whose initialiser creates the panel in this world.
    TestSupport::TestWorld world;
    Engine::UiRect& rect;
};

TEST_F(RectExtensionsTest, TheFixtureRectIsInsetOnAllFourSides) {
    const Engine::PixelRect laid = Layout();
    EXPECT_FLOAT_EQ(laid.min.x, 10.0f);
    EXPECT_FLOAT_EQ(laid.min.y, 20.0f);
    EXPECT_FLOAT_EQ(laid.max.x, 970.0f);
    EXPECT_FLOAT_EQ(laid.max.y, 460.0f);
}

TEST_F(RectExtensionsTest, EachMarginMovesOneEdgeOnly) {
    // The edges are read after all four calls, so a setter that disturbed an edge written earlier
    // would show.
    RectExtensions::SetLeft(rect, 100.0f);
    RectExtensions::SetBottom(rect, 50.0f);
    RectExtensions::SetRight(rect, 200.0f);
    RectExtensions::SetTop(rect, 5.0f);
    const Engine::PixelRect laid = Layout();
    EXPECT_FLOAT_EQ(laid.min.x, 100.0f);
    EXPECT_FLOAT_EQ(laid.min.y, 50.0f);
    EXPECT_FLOAT_EQ(laid.max.x, 800.0f) << "right margin 200 from the parent's right";
    EXPECT_FLOAT_EQ(laid.max.y, 495.0f) << "top margin 5 from the parent's top";
}

TEST_F(RectExtensionsTest, MarginsWriteTheOffsetsWithRightAndTopNegated) {
    RectExtensions::SetRight(rect, 12.0f);
    // A negative margin lets the rect stick out: -8 becomes an offset of +8, beyond the parent's
    // top edge.
    RectExtensions::SetTop(rect, -8.0f);
    EXPECT_EQ(RectOffsets::OffsetMax(rect), glm::vec2(-12.0f, 8.0f));
    EXPECT_EQ(RectOffsets::OffsetMin(rect), glm::vec2(10.0f, 20.0f)) << "the other corner stays";
    RectExtensions::SetLeft(rect, -3.0f);
    EXPECT_EQ(RectOffsets::OffsetMin(rect), glm::vec2(-3.0f, 20.0f));
    EXPECT_EQ(RectOffsets::OffsetMax(rect), glm::vec2(-12.0f, 8.0f));
}

}  // namespace
