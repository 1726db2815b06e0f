/*
 * Checks which pointer events reach which elements, and in what order, as the pointer moves,
 * presses and releases. A panel covers 0 to 400 on both axes, with child `a` at 0 to 100 and child
 * `b` at 200 to 300. Recorders on the three objects append to one shared log, so comparing it
 * checks the order across elements as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/ui/button.h"
#include "ui_fixture.h"

namespace Engine {
namespace {

using Log = std::vector<std::string>;

class UiEvents : public ::testing::Test {
protected:
    UiEvents() {
        SceneObject& canvas = ui.MakeCanvas();
        panel = &ui.MakeBox("panel", canvas, glm::vec2(0), glm::vec2(400));
        a = &ui.MakeBox("a", *panel, glm::vec2(0), glm::vec2(100));
        b = &ui.MakeBox("b", *panel, glm::vec2(200), glm::vec2(100));
        for (SceneObject* object : {panel, a, b})
            object->AddComponent<UiTest::PointerRecorder>(log);
    }

    UiTest::UiFixture ui;
    Log log;
    SceneObject* panel = nullptr;
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
};

TEST_F(UiEvents, EnterAndExitFollowAScriptedPath) {
    ui.Pointer({700, 700}, false);  // outside everything
    ui.Pointer({50, 50}, false);    // over a (inside panel)
    ui.Pointer({60, 60}, false);    // still over a
    ui.Pointer({150, 150}, false);  // over panel only
    ui.Pointer({250, 250}, false);  // over b
    ui.Pointer({700, 700}, false);  // outside again
    // Entering goes from parent to child and leaving from child to parent. The panel stays entered
    // while the pointer is over its children, so it is logged only at the two ends of the path.
    EXPECT_EQ(log, (Log{"panel:enter", "a:enter", "a:exit", "b:enter", "b:exit", "panel:exit"}));
}

TEST_F(UiEvents, PressAndReleaseOnOneElementClicks) {
    ui.Pointer({50, 50}, false);
    log.clear();
    ui.Pointer({50, 50}, true);
    // Moving within the element while held doesn't cancel the click.
    ui.Pointer({55, 55}, true);
    ui.Pointer({55, 55}, false);
    EXPECT_EQ(log, (Log{"a:down", "a:up", "a:click"}));
}

TEST_F(UiEvents, ReleaseElsewhereSendsUpToThePressedElementButNoClick) {
    ui.Pointer({50, 50}, true);
    ui.Pointer({250, 250}, true);
    ui.Pointer({250, 250}, false);
    // Hover follows the pointer during a press, but the release belongs to the element that was
    // pressed: `b` gets neither up nor click.
    EXPECT_EQ(log, (Log{"panel:enter", "a:enter", "a:down", "a:exit", "b:enter", "a:up"}));
}

TEST_F(UiEvents, ATapWithinOneFrameIsDownUpAndClick) {
    ui.Tap({250, 250});
    EXPECT_EQ(log, (Log{"panel:enter", "b:enter", "b:down", "b:up", "b:click"}));
}

TEST_F(UiEvents, ANonTargetChildPassesThePressToItsParent) {
    a->GetComponent<UiImage>()->raycastTarget = false;
    ui.Tap({50, 50});
    EXPECT_EQ(log, (Log{"panel:enter", "panel:down", "panel:up", "panel:click"}));
}

TEST_F(UiEvents, AnElementDeactivatedDuringThePressHearsNothingMore) {
    ui.Pointer({50, 50}, true);
    // Ends the press silently: `a` gets no up, click or exit.
    a->SetActive(false);
    ui.Pointer({50, 50}, false);
    EXPECT_EQ(log, (Log{"panel:enter", "a:enter", "a:down"}));
}

TEST_F(UiEvents, AnElementDestroyedDuringThePressIsNotTouched) {
    ui.Pointer({50, 50}, true);
    ui.test.Scene().Destroy(*a);
    // Runs a frame between the destruction and the release, so the release arrives when `a` is
    // gone.
    ui.test.Step();
    ui.Pointer({50, 50}, false);
    EXPECT_EQ(log, (Log{"panel:enter", "a:enter", "a:down"}));
}

class ThrowingHandler : public Component, public PointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("broken widget"); }
};

TEST_F(UiEvents, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    a->AddComponent<ThrowingHandler>();
    // The fixture already added a recorder, so `a` has one on each side of the throwing handler.
    // Two clicks in the log show that the exception stops neither.
    a->AddComponent<UiTest::PointerRecorder>(log);
    ui.Tap({50, 50});
    EXPECT_TRUE(ui.test.log.Contains(LogLevel::Error, "broken widget"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:click"), 2);
}

}  // namespace
}  // namespace Engine
