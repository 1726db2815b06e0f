/*
 * Checks which elements lie under a point and in what order they are reported. Hits come out in
 * the reverse of drawing order: higher canvases first, later siblings before earlier ones,
 * children before parents. The tests query the system directly through HitNames, or move the
 * pointer for a frame and ask whether it is over the interface.
 */
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace Engine {
namespace {

using Names = std::vector<std::string>;

TEST(UiRaycast, ListsHitsTopmostFirst) {
    UiTest::UiFixture ui;
    SceneObject& back = ui.MakeCanvas("back");
    SceneObject& front = ui.MakeCanvas("front", 5);
    SceneObject& panel = ui.MakeBox("panel", back, glm::vec2(0), glm::vec2(500));
    ui.MakeBox("first", panel, glm::vec2(0), glm::vec2(200));
    ui.MakeBox("second", panel, glm::vec2(100), glm::vec2(200));
    ui.MakeBox("popup", front, glm::vec2(150), glm::vec2(100));

    // The point lies in each of the boxes: popup covers 150 to 250, second 100 to 300, first 0 to
    // 200 and panel 0 to 500. Popup leads because its canvas has sort order 5 against 0.
    EXPECT_EQ(ui.HitNames({160, 160}), (Names{"popup", "second", "first", "panel"}));
    EXPECT_EQ(ui.HitNames({50, 50}), (Names{"first", "panel"}));
    EXPECT_EQ(ui.HitNames({400, 400}), (Names{"panel"}));
    EXPECT_TRUE(ui.HitNames({700, 700}).empty());
}

TEST(UiRaycast, SiblingOrderDecidesWhichIsOnTop) {
    UiTest::UiFixture ui;
    SceneObject& canvas = ui.MakeCanvas();
    SceneObject& a = ui.MakeBox("a", canvas, glm::vec2(0), glm::vec2(100));
    ui.MakeBox("b", canvas, glm::vec2(0), glm::vec2(100));
    EXPECT_EQ(ui.HitNames({50, 50}), (Names{"b", "a"}));
    // Takes effect on the next query, with no frame in between.
    a.GetTransform().SetAsLastSibling();
    EXPECT_EQ(ui.HitNames({50, 50}), (Names{"a", "b"}));
}

TEST(UiRaycast, SkipsInactiveDisabledAndNonTargetElements) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // three objects and changes the one it is about.
        void (*change)(SceneObject& box, SceneObject& parent, SceneObject& canvas);
    };
    const Case cases[] = {
        {"box inactive",
         [](SceneObject& box, SceneObject&, SceneObject&) { box.SetActive(false); }},
        {"parent inactive",
         [](SceneObject&, SceneObject& parent, SceneObject&) { parent.SetActive(false); }},
        {"canvas inactive",
         [](SceneObject&, SceneObject&, SceneObject& canvas) { canvas.SetActive(false); }},
        {"canvas disabled",
         [](SceneObject&, SceneObject&, SceneObject& canvas) {
             canvas.GetComponent<Canvas>()->SetEnabled(false);
         }},
        {"image disabled", [](SceneObject& box, SceneObject&,
                              SceneObject&) { box.GetComponent<UiImage>()->SetEnabled(false); }},
        {"not a raycast target",
         [](SceneObject& box, SceneObject&, SceneObject&) {
             box.GetComponent<UiImage>()->raycastTarget = false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiTest::UiFixture ui;
        SceneObject& canvas = ui.MakeCanvas();
        // Has neither a rectangle nor an image, so it is never a hit itself and the box is the
        // only expected name.
        SceneObject& parent = ui.test.Create("parent", &canvas);
        SceneObject& box = ui.MakeBox("box", parent, glm::vec2(0), glm::vec2(100));
        // Proves that the box is hit before the change, so the empty result afterwards can only
        // come from the change.
        ASSERT_EQ(ui.HitNames({50, 50}), (Names{"box"}));
        c.change(box, parent, canvas);
        EXPECT_TRUE(ui.HitNames({50, 50}).empty());
    }
}

TEST(UiRaycast, PointerOverInterfaceFollowsThePointer) {
    UiTest::UiFixture ui;
    ui.MakeBox("box", ui.MakeCanvas(), glm::vec2(0), glm::vec2(100));
    ui.Pointer({50, 50}, false);
    EXPECT_TRUE(ui.ui.IsPointerOverInterface());
    // The static form must agree with the instance it isn't given, so game code can ask without
    // holding the system.
    EXPECT_TRUE(UiSystem::PointerOverInterface());
    ui.Pointer({500, 500}, false);
    EXPECT_FALSE(ui.ui.IsPointerOverInterface());
    EXPECT_FALSE(UiSystem::PointerOverInterface());
}

TEST(UiRaycast, PointerOverInterfaceIsFalseInAWorldWithoutInterface) {
    // Only has to exist: with no interface system added, the static query must answer false
    // instead of failing.
    TestSupport::TestWorld test;
    EXPECT_FALSE(UiSystem::PointerOverInterface());
}

TEST(UiRaycast, HitsFollowTheWindowScale) {
    UiTest::UiFixture ui;
    ui.MakeBox("box", ui.MakeCanvas(), glm::vec2(100), glm::vec2(100));
    // Halves the scale, so the box from 100 to 200 units covers 50 to 100 pixels. The point (150,
    // 150) would hit only if design units were taken for pixels.
    ui.ui.ScreenSize(glm::ivec2(540, 960));
    EXPECT_EQ(ui.HitNames({75, 75}), (Names{"box"}));
    EXPECT_TRUE(ui.HitNames({150, 150}).empty());
}

}  // namespace
}  // namespace Engine
