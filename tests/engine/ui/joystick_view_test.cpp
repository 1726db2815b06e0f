/*
 * Checks what the on-screen joystick view draws for a given state of the joystick. Each simulated
 * frame feeds a pointer state to the input and steps the world, after which the interface's draw
 * list is read. While the stick is held the list has two quads, first the ring around the point of
 * the press and then the knob. Otherwise it is empty.
 */
#include "engine/ui/joystick_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/joystick.h"
#include "ui_fixture.h"

namespace UiTest {
namespace {

using Engine::Joystick;
using Engine::JoystickView;
using Engine::UiQuad;

// A canvas over a 1080 x 1920 window with the view on an object of its own (no UiRect, so it
// covers the window) and the joystick on another.
class JoystickViewTest : public ::testing::Test {
protected:
    JoystickViewTest() {
        Engine::SceneObject& canvas = ui.MakeCanvas();
        joystick = &ui.test.Create("stick").AddComponent<Joystick>();
        // The joystick's screen matches the window, so positions and radius map one to one unless
        // a test changes this.
        joystick->screenSize = {1080.0f, 1920.0f};
        joystick->radius = 100.0f;
        view = &ui.test.Create("stick view", &canvas).AddComponent<JoystickView>();
        view->joystick = Engine::Ref<Joystick>(*joystick);
    }

    // One frame with the pointer at `pixel`, pressed (and held) or released.
    void Pointer(glm::vec2 pixel, bool held) {
        // The state is kept between calls, so it has to move on to a new frame before the button
        // changes, and be fed before the step that reads it.
        state.NextFrame();
        state.pointer.position = pixel;
        if (held)
            state.pointer.buttons[0].Press();
        else
            state.pointer.buttons[0].Release();
        ui.input.Feed(state);
        ui.test.Step();
    }

    // The quads of the whole interface as the renderer would get them.
    std::vector<UiQuad> Drawn() { return ui.ui.BuildDrawList({1080, 1920}).quads; }

    // The quads are squares, so half a side is enough: the ring's is the stick's radius, the
    // knob's half of that.
    static void ExpectQuad(const UiQuad& quad, glm::vec2 centre, float half) {
        EXPECT_FLOAT_EQ(quad.min.x, centre.x - half);
        EXPECT_FLOAT_EQ(quad.min.y, centre.y - half);
        EXPECT_FLOAT_EQ(quad.max.x, centre.x + half);
        EXPECT_FLOAT_EQ(quad.max.y, centre.y + half);
    }

    UiFixture ui;
    Engine::InputState state;
    Joystick* joystick = nullptr;
    JoystickView* view = nullptr;
};

TEST_F(JoystickViewTest, NothingShowsWhileTheStickIsReleased) {
    Pointer({300, 300}, false);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(JoystickViewTest, AHeldStickShowsTheRingAtTheCentreAndTheKnobWhereItIs) {
    Pointer({300, 300}, true);
    // The move is (60, -80), whose length is exactly 100. It just reaches the rim, so the knob
    // still sits under the pointer.
    Pointer({360, 220}, true);
    const std::vector<UiQuad> quads = Drawn();
    ASSERT_EQ(quads.size(), 2u);
    ExpectQuad(quads[0], {300, 300}, 100.0f);
    ExpectQuad(quads[1], {360, 220}, 50.0f);
    EXPECT_EQ(quads[0].image, JoystickView::DefaultRing());
    EXPECT_EQ(quads[1].image, JoystickView::DefaultKnob());
    EXPECT_EQ(quads[0].color, view->ringColor);
    EXPECT_EQ(quads[1].color, view->knobColor);
}

TEST_F(JoystickViewTest, TheKnobStopsAtTheRimAndTheViewGoesWithTheRelease) {
    Pointer({300, 300}, true);
    Pointer({300, 700}, true);
    std::vector<UiQuad> quads = Drawn();
    ASSERT_EQ(quads.size(), 2u);
    // The pointer is 400 pixels from the centre but the knob stops at the radius: 300 + 100 = 400.
    ExpectQuad(quads[1], {300, 400}, 50.0f);
    Pointer({300, 700}, false);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(JoystickViewTest, TheJoysticksScreenIsMappedOntoTheWindow) {
    // The joystick measures a 540 x 960 screen; the window has twice as many pixels each way.
    joystick->screenSize = {540.0f, 960.0f};
    Pointer({100, 200}, true);
    const std::vector<UiQuad> quads = view->MakeQuads({{0, 0}, {1080, 1920}});
    ASSERT_EQ(quads.size(), 2u);
    // Everything doubles: (100, 200) becomes (200, 400) and the radius of 100 becomes 200.
    ExpectQuad(quads[0], {200, 400}, 200.0f);
}

TEST_F(JoystickViewTest, ItNeverTakesThePointerFromTheWorld) {
    Pointer({300, 300}, true);
    // The view covers the window, so if it could be hit it would swallow each press, including the
    // one that the joystick needs.
    EXPECT_TRUE(ui.HitNames({300, 300}).empty());
    EXPECT_TRUE(joystick->IsHeld());
}

TEST_F(JoystickViewTest, WithNoJoystickSetItUsesTheOneOnItsObjectOrShowsNothing) {
    view->joystick = {};
    Pointer({300, 300}, true);
    // The fixture's joystick still exists, but the view must not go looking for it on another
    // object.
    EXPECT_TRUE(Drawn().empty());
    auto& own = view->Object().AddComponent<Joystick>();
    own.screenSize = {1080.0f, 1920.0f};
    // The pointer was still down from before. Releasing it first makes the next call a new press,
    // and that press sets the ring's centre.
    Pointer({300, 300}, false);
    Pointer({500, 200}, true);
    const std::vector<UiQuad> quads = Drawn();
    ASSERT_EQ(quads.size(), 2u);
    ExpectQuad(quads[0], {500, 200}, own.radius);
}

TEST_F(JoystickViewTest, ADestroyedJoystickShowsNothing) {
    Pointer({300, 300}, true);
    // The view still holds its reference, which must now read as empty. The fixture's raw pointer
    // dangles after the step and may not be used.
    ui.test.World().Destroy(joystick->Object());
    ui.test.Step();
    EXPECT_TRUE(Drawn().empty());
}

}  // namespace
}  // namespace UiTest
