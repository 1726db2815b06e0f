/*
 * Checks where layout groups place the children of a 1000 x 600 panel. A test builds the panel,
 * adds one kind of group, sets its fields and reads the children's lower left corners. Y grows
 * upwards, so the top edge is at 600 and a child touching it has its minimum at 600 minus its
 * height. Building a draw list is what runs the layout, so positions are read after that.
 */
#include "engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include <string>

#include "ui_fixture.h"

namespace Engine {
namespace {

// A 1000 x 600 panel at the canvas origin with `count` children of 100 x 50 (odd ones 100 x 80).
struct Panel {
    explicit Panel(UiTest::UiFixture& ui, int count) : ui(ui) {
        object = &ui.MakeBox("panel", ui.MakeCanvas(), glm::vec2(0), glm::vec2(1000, 600));
        for (int i = 0; i < count; ++i) {
            SceneObject& child = ui.MakeBox(std::string("c").append(std::to_string(i)), *object,
                                            glm::vec2(0), glm::vec2(100, i % 2 ? 80 : 50));
            children.push_back(child.GetComponent<UiRect>());
        }
    }
    std::vector<glm::vec2> Mins() {
        // The list itself is not needed; the call is made for the layout it performs, so changed
        // group fields take effect at the next read.
        ui.ui.BuildDrawList(glm::ivec2(1080, 1920));
        std::vector<glm::vec2> mins;
        for (const UiRect* child : children)
            mins.push_back(child->WorldRect().min);
        return mins;
    }
    UiTest::UiFixture& ui;
    SceneObject* object = nullptr;
    std::vector<UiRect*> children;
};

TEST(LayoutGroup, HorizontalPlacesChildrenLeftToRight) {
    UiTest::UiFixture ui;
    Panel panel(ui, 3);
    auto& group = panel.object->AddComponent<HorizontalLayout>();
    group.spacing = 10;
    group.padding = LayoutPadding{20, 0, 30, 0};
    // X starts at the padding of 20 and grows by 100 + 10. The tops align at 600 - 30 = 570, so a
    // height of 50 gives 520 and a height of 80 gives 490.
    EXPECT_EQ(panel.Mins(), (std::vector<glm::vec2>{{20, 520}, {130, 490}, {240, 520}}));
    group.childAlignmentY = VerticalAlignment::Bottom;
    group.childAlignmentX = HorizontalAlignment::Right;
    // From the right edge: 1000 - 100 = 900, then 790 and 680. The bottom padding is 0, so all
    // heights rest on 0.
    EXPECT_EQ(panel.Mins(), (std::vector<glm::vec2>{{680, 0}, {790, 0}, {900, 0}}));
}

TEST(LayoutGroup, VerticalPlacesChildrenTopToBottomSkippingInactiveOnes) {
    UiTest::UiFixture ui;
    Panel panel(ui, 3);
    auto& group = panel.object->AddComponent<VerticalLayout>();
    group.spacing = 10;
    group.childAlignmentX = HorizontalAlignment::Center;
    panel.children[1]->Object().SetActive(false);
    const std::vector<glm::vec2> mins = panel.Mins();
    // Centred: (1000 - 100) / 2 = 450. The third child follows the first directly, 550 - 10 - 50 =
    // 490, so the inactive one takes neither room nor spacing.
    EXPECT_EQ(mins[0], glm::vec2(450, 550));
    EXPECT_EQ(mins[2], glm::vec2(450, 490));
}

TEST(LayoutGroup, GridFillsRowsFromTheTop) {
    UiTest::UiFixture ui;
    Panel panel(ui, 5);
    auto& grid = panel.object->AddComponent<GridLayout>();
    grid.cellSize = glm::vec2(200, 100);
    grid.spacing = glm::vec2(10, 20);
    grid.columns = 4;
    // Columns are 200 + 10 apart. The fifth child wraps to the second row at 500 - 20 - 100 = 380.
    EXPECT_EQ(panel.Mins(),
              (std::vector<glm::vec2>{{0, 500}, {210, 500}, {420, 500}, {630, 500}, {0, 380}}));
    // The child was made 100 x 80, so the grid sets sizes as well as positions.
    EXPECT_EQ(panel.children[1]->WorldRect().Size(), glm::vec2(200, 100));
}

TEST(LayoutGroup, AFlexibleGridFitsAsManyColumnsAsTheWidthAllows) {
    struct Case {
        float cell;
        float spacing;
        int columns;
    };
    // One spacing fewer than columns is needed, so 4 * 200 + 3 * 50 = 950 fits, and 3 * 300 + 2 *
    // 50 = 1000 fits exactly. A cell wider than the panel, or cell and spacing both zero, still
    // gives one column.
    for (const Case& c : {Case{200, 50, 4}, Case{300, 50, 3}, Case{2000, 50, 1}, Case{0, 0, 1}}) {
        UiTest::UiFixture ui;
        Panel panel(ui, 0);
        auto& grid = panel.object->AddComponent<GridLayout>();
        grid.cellSize = glm::vec2(c.cell);
        grid.spacing = glm::vec2(c.spacing);
        EXPECT_EQ(grid.ColumnsFor(glm::vec2(1000, 600)), c.columns) << c.cell;
    }
}

}  // namespace
}  // namespace Engine
