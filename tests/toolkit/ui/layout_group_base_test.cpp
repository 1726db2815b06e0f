/*
 * Checks when a layout group rebuilds, how it combines its two alignment settings and how it
 * places a child along one axis. Small subclasses expose what the tests need: one counts rebuilds,
 * the other opens up the placing method. Most tests call Arrange through the layout fixture, while
 * the last runs the real interface system to show that it reaches the layout by itself.
 */
#include "toolkit/ui/layout_group_base.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "layout_fixture.h"
#include "toolkit/flexible_layouts/flexible_horizontal_layout.h"

namespace Veltro::UI {
namespace {

/// Counts its passes and records the laid-out children it was given.
class CountingLayout : public LayoutGroupBase {
public:
    int passes = 0;
    std::size_t laidOut = 0;

protected:
    void CalculateLayoutInputVertical() override {
        // This hook runs once per rebuild, so the count tells a real rebuild from an Arrange that
        // found nothing to do.
        ++passes;
        laidOut = RectChildren().size();
    }
};

using Counting = LayoutTest::LayoutFixture<CountingLayout>;

TEST(LayoutGroupBaseTest, RebuildsOnlyWhenDirtyOrItsInputsChanged) {
    Counting fixture;
    fixture.AddChildren(2);
    fixture.Arrange();
    // Nothing changed since the first call, so this one must not add a pass.
    fixture.Arrange();
    EXPECT_EQ(fixture.layout->passes, 1);
    fixture.layout->SetDirty();
    fixture.Arrange();
    EXPECT_EQ(fixture.layout->passes, 2);
    fixture.AddChildren(1);
    fixture.Arrange();
    EXPECT_EQ(fixture.layout->passes, 3);
    EXPECT_EQ(fixture.layout->laidOut, 3u);
    fixture.children[0]->Object().SetActive(false);
    fixture.Arrange();
    // Inactive children are left out of the layout, and switching one off is itself a change that
    // triggers a rebuild.
    EXPECT_EQ(fixture.layout->laidOut, 2u);
    fixture.Resize(glm::vec2(500.0f));
    fixture.Arrange();
    // The five passes are the first layout, SetDirty, the added child, the hidden child and the
    // new size.
    EXPECT_EQ(fixture.layout->passes, 5);
    fixture.layout->OnEdited();
    EXPECT_TRUE(fixture.layout->IsDirty());
}

TEST(LayoutGroupBaseTest, TheNineAlignmentsComeFromTheTwoAxes) {
    Counting fixture;
    fixture.layout->childAlignmentX = Engine::HorizontalAlignment::Right;
    fixture.layout->childAlignmentY = Engine::VerticalAlignment::Middle;
    EXPECT_EQ(fixture.layout->ChildAlignment(), ChildAnchor::MiddleRight);
    // 7 matches no enumerator, and the lookup then falls back to the upper left corner.
    fixture.layout->childAlignmentX = static_cast<Engine::HorizontalAlignment>(7);
    EXPECT_EQ(fixture.layout->ChildAlignment(), ChildAnchor::UpperLeft);
}

class AxisProbe : public LayoutGroupBase {
public:
    using LayoutGroupBase::SetChildAlongAxis;
};

TEST(LayoutGroupBaseTest, PlacingAlongAnAxisKeepsTheChildsPivot) {
    LayoutTest::LayoutFixture<AxisProbe> fixture(glm::vec2(200.0f, 100.0f));
    fixture.AddChildren(1);
    Engine::UiRect& child = *fixture.children[0];
    child.pivot = glm::vec2(0.25f, 0.75f);
    AxisProbe::SetChildAlongAxis(child, 0, 30.0f, 40.0f);
    // Axis 1 is measured down from the parent's top edge: in a parent 100 high, offset 10 and size
    // 20 give the span from 70 to 90 above the bottom. With pivot (0.25, 0.75) the pivot point
    // sits at (30 + 0.25 * 40, 70 + 0.75 * 20) = (40, 85), so the position has to allow for it.
    AxisProbe::SetChildAlongAxis(child, 1, 10.0f, 20.0f);
    EXPECT_EQ(child.pivot, glm::vec2(0.25f, 0.75f));
    const LayoutTest::Placed at = fixture.At(0);
    EXPECT_FLOAT_EQ(at.x, 30.0f);
    EXPECT_FLOAT_EQ(at.y, 10.0f);
    EXPECT_FLOAT_EQ(at.width, 40.0f);
    EXPECT_FLOAT_EQ(at.height, 20.0f);
    EXPECT_THROW(AxisProbe::SetChildAlongAxis(child, 2, 0.0f, 0.0f), std::out_of_range);
}

TEST(LayoutGroupBaseTest, TheInterfacePassRunsTheLayout) {
    TestSupport::TestWorld test;
    test.World().AddSystem<Engine::Input>();
    auto& ui = test.World().AddSystem<Engine::UiSystem>();
    ui.ScreenSize({1080, 1920});
    Engine::SceneObject& canvas = test.Create("canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::SceneObject& row = test.Create("row", &canvas);
    row.AddComponent<Engine::UiRect>().SetRect(glm::vec2(0.0f), glm::vec2(0.0f),
                                               glm::vec2(300.0f, 100.0f), glm::vec2(0.0f));
    row.AddComponent<FlexibleHorizontalLayout>();
    for (int i = 0; i < 3; ++i)
        test.Create("cell", &row).AddComponent<Engine::UiRect>();
    // The hits are ignored. The call is here because it brings the layout up to date without a
    // world step. Three cells sharing 300 units get 100 each, so the last spans 200 to 300.
    ui.RaycastAll(glm::vec2(0.0f));
    const Engine::UiRect& last =
        *row.GetTransform().Child(2).Object().GetComponent<Engine::UiRect>();
    EXPECT_FLOAT_EQ(last.WorldRect().min.x, 200.0f);
    EXPECT_FLOAT_EQ(last.WorldRect().max.x, 300.0f);
    EXPECT_FLOAT_EQ(last.WorldRect().max.y, 100.0f);
    EXPECT_FLOAT_EQ(last.WorldRect().min.y, 0.0f);
}

}  // namespace
}  // namespace Veltro::UI
