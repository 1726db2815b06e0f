/*
 * Checks FlexibleGridOld, a layout that derives rows and columns from the child count, sizes the
 * cells and places the children. A test sets fields on grid.layout, adds children, calls Arrange
 * and reads the outcome from the layout's own fields and from At or Xs. Arrange writes the counts,
 * the fit flags and the cell size back into the layout, so a second pass starts from what the
 * first one left. The tests move from the counts through the cell size to the nudge of the last
 * row and the child alignment.
 */
#include "toolkit/flexible_layouts/flexible_grid_old.h"

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/ui/layout_fixture.h"

namespace {

using FitType = FlexibleGridOld::FitType;
using Grid = LayoutTest::LayoutFixture<FlexibleGridOld>;

void ExpectXs(const Grid& grid, const std::vector<float>& expected) {
    const std::vector<float> xs = grid.Xs();
    // A failed ASSERT leaves only this helper, which keeps the loop from reading past expected;
    // the calling test carries on.
    ASSERT_EQ(xs.size(), expected.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], expected[i], 1e-3f) << "item " << i;
}

struct FitCase {
    FitType fitType;
    int children;
    int rows, columns;  // before the pass
    int expectRows, expectColumns;
    // Expected in both fitX and fitY after the pass; the three fixed types clear them.
    bool fits;
};

class FitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTable, FindsRowsAndColumns) {
    const FitCase& c = GetParam();
    Grid grid;
    grid.layout->fitType = c.fitType;
    grid.layout->rows = c.rows;
    grid.layout->columns = c.columns;
    grid.AddChildren(c.children);
    grid.Arrange();
    EXPECT_EQ(grid.layout->rows, c.expectRows);
    EXPECT_EQ(grid.layout->columns, c.expectColumns);
    EXPECT_EQ(grid.layout->fitX, c.fits);
    EXPECT_EQ(grid.layout->fitY, c.fits);
}

// Uniform takes the rounded-up square root as columns: 10 children give ceil(3.16) = 4, then
// ceil(10 / 4) = 3 rows. Height does the same with rows first, so 5 children give 3 rows and 2
// columns. FixedRows overwrites the stale 9 columns with ceil(5 / 2) = 3. FixedBoth keeps 2 by 2
// even though 5 children do not fit in it. The value 42 is no listed type and gives the same
// result as Uniform.
INSTANTIATE_TEST_SUITE_P(FlexibleGridOld, FitTable,
                         ::testing::Values(FitCase{FitType::Uniform, 5, 1, 1, 2, 3, true},
                                           FitCase{FitType::Uniform, 9, 1, 1, 3, 3, true},
                                           FitCase{FitType::Uniform, 10, 1, 1, 3, 4, true},
                                           FitCase{FitType::Uniform, 1, 4, 4, 1, 1, true},
                                           FitCase{FitType::Width, 5, 1, 1, 2, 3, true},
                                           FitCase{FitType::Height, 5, 1, 1, 3, 2, true},
                                           FitCase{FitType::FixedRows, 5, 2, 9, 2, 3, false},
                                           FitCase{FitType::FixedColumns, 10, 9, 4, 3, 4, false},
                                           FitCase{FitType::FixedBoth, 5, 2, 2, 2, 2, false},
                                           FitCase{static_cast<FitType>(42), 5, 1, 1, 2, 3, true}));

TEST(FlexibleGridOldTest, FixedColumnsKeepsTheCellSizeAsSet) {
    Grid grid;
    grid.layout->fitType = FitType::FixedColumns;
    grid.layout->columns = 4;
    grid.layout->cellSize = glm::vec2(50.0f, 60.0f);
    grid.AddChildren(10);
    grid.Arrange();
    EXPECT_EQ(grid.layout->cellSize, glm::vec2(50.0f, 60.0f));
    const LayoutTest::Placed last = grid.At(9);  // row 2, column 1
    // 9 % 4 = 1 and 9 / 4 = 2, so x = 1 * 50 and y = 2 * 60, with no fitting to the rectangle.
    EXPECT_FLOAT_EQ(last.x, 50.0f);
    EXPECT_FLOAT_EQ(last.y, 120.0f);
    EXPECT_FLOAT_EQ(last.width, 50.0f);
    EXPECT_FLOAT_EQ(last.height, 60.0f);
}

TEST(FlexibleGridOldTest, FittedCellsShareTheWidthLessGapsAndPadding) {
    Grid grid(glm::vec2(300.0f, 300.0f));
    grid.layout->spacing = glm::vec2(10.0f, 10.0f);
    grid.layout->padding.left = 5.0f;
    grid.layout->padding.right = 5.0f;
    grid.AddChildren(9);
    grid.Arrange();
    // Nine children make 3 by 3. Each cell gets 300 / 3 = 100, less a third of the two gaps (20 /
    // 3) and a third of the padding (10 / 3), which leaves 90. The height has gaps but no padding,
    // so about 93.33 remains.
    EXPECT_NEAR(grid.layout->cellSize.x, 90.0f, 1e-4f);
    EXPECT_NEAR(grid.layout->cellSize.y, 100.0f - 20.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(grid.At(4).x, 5.0f + 100.0f, 1e-4f);  // padding, then one cell and one gap
    EXPECT_NEAR(grid.At(4).y, 100.0f - 20.0f / 3.0f + 10.0f, 1e-4f);
}

TEST(FlexibleGridOldTest, ATooSmallRectangleKeepsTheOldMeasure) {
    Grid grid(glm::vec2(10.0f, 300.0f));
    grid.layout->cellSize = glm::vec2(40.0f, 40.0f);
    grid.layout->spacing = glm::vec2(20.0f, 0.0f);
    grid.AddChildren(4);
    grid.Arrange();
    // Four children make 2 by 2. Half the width is 5 and half the single gap is 10, which leaves
    // -5, so the old 40 stays. The axes are judged separately: the height is still fitted to 300 /
    // 2 = 150.
    EXPECT_EQ(grid.layout->cellSize.x, 40.0f);
    EXPECT_EQ(grid.layout->cellSize.y, 150.0f);
}

TEST(FlexibleGridOldTest, VerticalAlignmentSwapsTheMeasuresAndFillsRowsOfRowsCells) {
    Grid grid(glm::vec2(300.0f, 600.0f));
    grid.layout->alignment = FlexibleGridOld::Alignment::Vertical;
    grid.layout->fitType = FitType::FixedBoth;
    grid.layout->rows = 2;
    grid.layout->columns = 3;
    grid.layout->fitX = true;
    grid.layout->fitY = true;
    grid.AddChildren(3);
    grid.Arrange();
    // FixedBoth turns fitting off, so only the placement follows the alignment here.
    EXPECT_EQ(grid.layout->fitX, false);
    // The size changes after the first pass, so the layout is marked dirty before it is arranged
    // again.
    grid.layout->cellSize = glm::vec2(30.0f, 20.0f);
    grid.layout->SetDirty();
    grid.Arrange();
    EXPECT_FLOAT_EQ(grid.At(1).x, 30.0f);  // rows of 2 cells
    // 2 % 2 = 0 and 2 / 2 = 1 put item 2 at the start of the second row. Counted in rows of three
    // columns it would still be in the first row, at x = 60.
    EXPECT_FLOAT_EQ(grid.At(2).x, 0.0f);
    EXPECT_FLOAT_EQ(grid.At(2).y, 20.0f);
}

TEST(FlexibleGridOldTest, VerticalAlignmentTransposesTheFittedCell) {
    Grid grid(glm::vec2(300.0f, 600.0f));
    grid.layout->alignment = FlexibleGridOld::Alignment::Vertical;
    grid.AddChildren(9);
    grid.Arrange();
    // The fit gives 300 / 3 = 100 by 600 / 3 = 200, and the vertical alignment then swaps the two.
    EXPECT_EQ(grid.layout->cellSize, glm::vec2(200.0f, 100.0f));
}

TEST(FlexibleGridOldTest, AnIncompleteLastRowIsNudgedByHalfACell) {
    Grid grid(glm::vec2(300.0f, 200.0f));
    grid.layout->NudgeLastItemsOver = true;
    grid.AddChildren(5);
    grid.Arrange();
    // Five children take 3 columns of 100 and leave two in the last row; these move from 0 and 100
    // to 50 and 150.
    ExpectXs(grid, {0, 100, 200, 50, 150});
}

TEST(FlexibleGridOldTest, TheNudgeAddsHalfTheLeftPadding) {
    Grid grid(glm::vec2(340.0f, 200.0f));
    grid.layout->NudgeLastItemsOver = true;
    grid.layout->padding.left = 20.0f;
    grid.layout->padding.right = 20.0f;
    grid.AddChildren(5);
    grid.Arrange();
    EXPECT_NEAR(grid.layout->cellSize.x, 100.0f, 1e-4f);
    // The cell is (340 - 40) / 3 = 100, so the shift is 50 + 20 / 2 = 60: the last row moves from
    // 20 and 120 to 80 and 180.
    ExpectXs(grid, {20, 120, 220, 80, 180});
}

TEST(FlexibleGridOldTest, ACompleteLastRowIsNotNudged) {
    Grid grid(glm::vec2(300.0f, 200.0f));
    grid.layout->NudgeLastItemsOver = true;
    grid.AddChildren(6);
    grid.Arrange();
    // 6 % 3 = 0 means a full last row, so the flag has no effect.
    ExpectXs(grid, {0, 100, 200, 0, 100, 200});
}

TEST(FlexibleGridOldTest, VerticalAlignmentAlsoNudgesByColumns) {
    // Rows of 2 (rows = 2): 5 items leave item 4 alone in its row; counted by the 3 columns,
    // items 3 and 4 share the last row as well.
    Grid grid(glm::vec2(300.0f, 300.0f));
    grid.layout->alignment = FlexibleGridOld::Alignment::Vertical;
    grid.layout->fitType = FitType::FixedBoth;
    grid.layout->rows = 2;
    grid.layout->columns = 3;
    grid.layout->cellSize = glm::vec2(40.0f, 40.0f);
    grid.layout->NudgeLastItemsOver = true;
    grid.AddChildren(5);
    grid.Arrange();
    // Placed two to a row, the items would stand at 0, 40, 0, 40, 0. The remainder 5 % 3 = 2
    // selects the last two, and half a cell of 20 moves them to 60 and 20.
    ExpectXs(grid, {0, 40, 0, 60, 20});
}

TEST(FlexibleGridOldTest, AnInactiveChildCountsForTheFitButIsNotPlaced) {
    Grid grid(glm::vec2(300.0f, 200.0f));
    grid.AddChildren(6);
    grid.children[1]->Object().SetActive(false);
    // A position the placement would not produce here, so finding it unchanged shows that the
    // child was passed over.
    grid.children[1]->anchoredPosition = glm::vec2(-7.0f);
    grid.Arrange();
    EXPECT_EQ(grid.layout->columns, 3);
    EXPECT_EQ(grid.layout->rows, 2);
    EXPECT_EQ(grid.children[1]->anchoredPosition, glm::vec2(-7.0f));
    EXPECT_FLOAT_EQ(grid.At(2).x, 100.0f);  // the third child takes the second cell
}

TEST(FlexibleGridOldTest, WithNoChildrenNothingChanges) {
    Grid grid;
    grid.layout->rows = 2;
    grid.layout->columns = 5;
    grid.layout->cellSize = glm::vec2(30.0f);
    // Under the default fit type the counts would be derived from the children, so the untouched 2
    // by 5 shows that an empty layout leaves its fields alone.
    grid.Arrange();
    EXPECT_EQ(grid.layout->rows, 2);
    EXPECT_EQ(grid.layout->columns, 5);
    EXPECT_EQ(grid.layout->cellSize, glm::vec2(30.0f));
}

TEST(FlexibleGridOldTest, CountsBelowOneSetInCodeCountAsOne) {
    Grid grid;
    grid.layout->fitType = FitType::FixedBoth;
    grid.layout->rows = 0;
    grid.layout->columns = -3;
    grid.layout->cellSize = glm::vec2(10.0f);
    grid.AddChildren(2);
    grid.Arrange();
    // The corrected counts are written back to the fields. With a single column, the second child
    // drops to the next row at y = 10.
    EXPECT_EQ(grid.layout->rows, 1);
    EXPECT_EQ(grid.layout->columns, 1);
    EXPECT_FLOAT_EQ(grid.At(1).y, 10.0f);
}

struct AlignCase {
    Engine::HorizontalAlignment x;
    Engine::VerticalAlignment y;
    // x0 and x1 are the left edges of the first and second child, and top is the y they share.
    float x0, x1, top;
};

TEST(FlexibleGridOldTest, ChildAlignmentShiftsOrMirrorsTheCells) {
    using H = Engine::HorizontalAlignment;
    using V = Engine::VerticalAlignment;
    // 400 x 200, one row of two 100 x 50 cells, padding left 10 and top 4, gap 6:
    // Ax = (400 + 26 - 116 * 2) / 2 = 97, Ay = (200 + 8 - 54) / 2 = 77.
    const AlignCase cases[] = {
        {H::Left, V::Top, 10, 116, 4},        {H::Center, V::Top, 107, 213, 4},
        {H::Right, V::Top, 290, 184, 4},      {H::Left, V::Middle, 10, 116, 81},
        {H::Center, V::Middle, 107, 213, 81}, {H::Right, V::Middle, 290, 184, 81},
        {H::Left, V::Bottom, 10, 116, 146},   {H::Center, V::Bottom, 107, 213, 146},
        {H::Right, V::Bottom, 290, 184, 146},
    };
    // Center adds Ax to the left-hand positions: 10 + 97 = 107. Right mirrors them, 400 - 100 - 10
    // = 290 and then 290 - 106 = 184, so the first child ends up rightmost. Middle adds Ay, 4 + 77
    // = 81, and Bottom gives 200 - 50 - 4 = 146.
    for (const AlignCase& c : cases) {
        Grid grid(glm::vec2(400.0f, 200.0f));
        grid.layout->fitType = FitType::FixedBoth;
        grid.layout->rows = 1;
        grid.layout->columns = 2;
        grid.layout->cellSize = glm::vec2(100.0f, 50.0f);
        grid.layout->spacing = glm::vec2(6.0f, 0.0f);
        grid.layout->padding.left = 10.0f;
        grid.layout->padding.top = 4.0f;
        grid.layout->childAlignmentX = c.x;
        grid.layout->childAlignmentY = c.y;
        grid.AddChildren(2);
        grid.Arrange();
        const int label = static_cast<int>(c.y) * 3 + static_cast<int>(c.x);
        EXPECT_FLOAT_EQ(grid.At(0).x, c.x0) << label;
        EXPECT_FLOAT_EQ(grid.At(1).x, c.x1) << label;
        EXPECT_FLOAT_EQ(grid.At(0).y, c.top) << label;
        EXPECT_FLOAT_EQ(grid.At(1).y, c.top) << label;
    }
}

}  // namespace
