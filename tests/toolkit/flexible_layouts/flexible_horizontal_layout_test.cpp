/*
 * Checks FlexibleHorizontalLayout, which puts its children in one row and stretches the cells over
 * the rectangle. Each test sets fields on the fixture's layout, adds children, calls Arrange and
 * reads fields and positions back. The column count includes inactive children, while only active
 * ones are given a place, and that difference decides whether the row counts as full for the
 * nudge.
 */
#include "toolkit/flexible_layouts/flexible_horizontal_layout.h"

#include <gtest/gtest.h>

#include "toolkit/ui/layout_fixture.h"

namespace {

using Row = LayoutTest::LayoutFixture<FlexibleHorizontalLayout>;

TEST(FlexibleHorizontalLayoutTest, PutsEveryChildInOneStretchedRow) {
    Row row(glm::vec2(400.0f, 80.0f));
    row.layout->spacing = glm::vec2(10.0f, 30.0f);
    row.layout->padding.left = 15.0f;
    row.layout->padding.right = 15.0f;
    row.layout->padding.top = 5.0f;
    row.layout->padding.bottom = 5.0f;
    row.AddChildren(4);
    row.Arrange();
    EXPECT_TRUE(row.layout->fitX);
    EXPECT_TRUE(row.layout->fitY);
    EXPECT_EQ(row.layout->rows, 1);
    EXPECT_EQ(row.layout->columns, 4);
    // 400 / 4 - 2.5 * 3 - 15 / 4 - 15 / 4 = 85; 80 - 0 - 5 - 5 = 70 (one row: no row gap).
    EXPECT_NEAR(row.layout->cellSize.x, 85.0f, 1e-4f);
    EXPECT_NEAR(row.layout->cellSize.y, 70.0f, 1e-4f);
    for (std::size_t i = 0; i < 4; ++i) {
        // The step from one child to the next is cell plus gap, 85 + 10 = 95, starting after the
        // left padding of 15.
        EXPECT_NEAR(row.At(i).x, 15.0f + 95.0f * static_cast<float>(i), 1e-3f) << i;
        EXPECT_NEAR(row.At(i).y, 5.0f, 1e-4f) << i;
        EXPECT_NEAR(row.At(i).width, 85.0f, 1e-3f) << i;
        EXPECT_NEAR(row.At(i).height, 70.0f, 1e-3f) << i;
    }
}

TEST(FlexibleHorizontalLayoutTest, AFullRowIsNotNudged) {
    Row row(glm::vec2(300.0f, 100.0f));
    row.layout->NudgeLastItemsOver = true;
    row.AddChildren(3);
    row.Arrange();
    // Three children fill three columns, so the remainder is zero and the flag changes nothing.
    EXPECT_NEAR(row.At(0).x, 0.0f, 1e-4f);
    EXPECT_NEAR(row.At(2).x, 200.0f, 1e-4f);
}

TEST(FlexibleHorizontalLayoutTest, AnInactiveChildMakesEveryItemNudged) {
    Row row(glm::vec2(300.0f, 100.0f));
    row.layout->NudgeLastItemsOver = true;
    row.AddChildren(3);
    row.children[1]->Object().SetActive(false);
    row.Arrange();
    EXPECT_EQ(row.layout->columns, 3);  // the inactive child keeps its cell in the count
    // Two placed children in three columns look like an incomplete last row. Their cells of 100 at
    // 0 and 100 each move by half a cell, to 50 and 150.
    EXPECT_NEAR(row.At(0).x, 50.0f, 1e-4f);
    EXPECT_NEAR(row.At(2).x, 150.0f, 1e-4f);
}

TEST(FlexibleHorizontalLayoutTest, WithNoChildrenNothingChanges) {
    Row row;
    row.layout->columns = 2;
    row.layout->cellSize = glm::vec2(12.0f);
    row.Arrange();
    // A pass that took the column count from the children would leave 0 here.
    EXPECT_EQ(row.layout->columns, 2);
    EXPECT_EQ(row.layout->cellSize, glm::vec2(12.0f));
}

}  // namespace
