/*
 * Checks that the drag input passes on what its joystick reports, by feeding pointer frames to the
 * input system and comparing both directions.
 */
#include "game/characters/input_drag_direction.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/joystick.h"
#include "support/test_world.h"

namespace Game {
namespace {

TEST(InputDragDirectionTest, HandsOnTheJoysticksDirectionUnchanged) {
    TestSupport::TestWorld world;
    Engine::Joystick& joystick = world.Create("Joystick").AddComponent<Engine::Joystick>();
    joystick.deadZone = 0.0f;
    auto& drag = world.Create("Player").AddComponent<InputDragDirection>();
    drag.joystick = Engine::Ref<Engine::Joystick>(joystick);

    Engine::InputState input;
    input.pointer.position = {200.0f, 100.0f};
    input.pointer.buttons[0].Press();
    Engine::Input::Of(world.World()).Feed(input);
    world.Step();
    input.pointer.buttons[0].NextFrame();
    input.pointer.position = {230.0f, 60.0f};
    Engine::Input::Of(world.World()).Feed(input);
    world.Step();
    EXPECT_EQ(drag.GetDirection(), joystick.Direction());
    // The finger moved (30, -40) pixels from where it was pressed, and at a hundredth per pixel
    // that is (0.3, -0.4). The dead zone was set to zero so that it cannot alter these values.
    EXPECT_NEAR(drag.GetDirection().x, 0.3f, 1e-5f);
    EXPECT_NEAR(drag.GetDirection().y, -0.4f, 1e-5f);
}

// An unset joystick throws when the direction is asked for; it does not pass for a stick at rest.
TEST(InputDragDirectionTest, WithoutAJoystickItIsAMissingReference) {
    TestSupport::TestWorld world;
    auto& drag = world.Create("Player").AddComponent<InputDragDirection>();
    EXPECT_THROW(drag.GetDirection(), Engine::MissingReferenceError);
}

}  // namespace
}  // namespace Game
