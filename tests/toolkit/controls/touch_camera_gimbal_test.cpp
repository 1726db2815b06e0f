/*
 * Checks that dragging the pointer turns two nested pivots, yaw on the outer and pitch on the
 * inner one. Each simulated frame feeds one pointer state to the input system and steps the world,
 * after which the tests read the gimbal's fields and the pivots' local rotations. The turn per
 * pixel depends on the screen width, which comes from the main camera or else from the interface.
 * A derived fixture adds an interface box to show where drags are refused or cut short.
 */
#include "toolkit/controls/touch_camera_gimbal.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "support/test_world.h"

namespace Veltro::Controls {
namespace {

// A unit quaternion holds the sine of half the angle along its axis and the cosine in w. For 90
// degrees both are about 0.707, the arctangent gives 45, and doubling restores 90. The result
// means something only if the rotation really is about `axis`.
float AngleAbout(const glm::quat& rotation, glm::vec3 axis) {
    // Signed angle in degrees of a rotation about a known axis.
    return glm::degrees(
        2.0f *
        std::atan2(glm::dot(glm::vec3(rotation.x, rotation.y, rotation.z), axis), rotation.w));
}

class TouchCameraGimbalTest : public ::testing::Test {
protected:
    // The member initialisers have already added the gimbal, but no frame has run yet. The camera,
    // its width and both pivots are therefore in place before the first step.
    TouchCameraGimbalTest() {
        Engine::SceneObject& camera = test.Create("camera");
        camera.Tag("MainCamera");
        camera.AddComponent<Engine::Camera>().ViewportSize({540, 960});
        gimbal.hRotation = horizontal.GetTransform();
        gimbal.vRotation = vertical.GetTransform();
    }

    // Fills in only the position and the held flag of button 0, then runs exactly one frame, so
    // each call counts as one frame of a drag.
    void Pointer(glm::vec2 pixel, bool held) {
        Engine::InputState state;
        state.pointer.position = pixel;
        state.pointer.buttons[0].held = held;
        input.Feed(state);
        test.Step();
    }
    float Yaw() const { return AngleAbout(horizontal.GetTransform().LocalRotation(), {0, 1, 0}); }
    float Pitch() const { return AngleAbout(vertical.GetTransform().LocalRotation(), {1, 0, 0}); }

    TestSupport::TestWorld test;
    Engine::Input& input = test.World().AddSystem<Engine::Input>();
    Engine::UiSystem& ui = test.World().AddSystem<Engine::UiSystem>();
    Engine::SceneObject& horizontal = test.Create("h");
    // A child of the outer pivot, so yaw carries it along; the angles stay separate because each
    // is read from its own local rotation.
    Engine::SceneObject& vertical = test.Create("v", &horizontal);
    TouchCameraGimbal& gimbal = test.Create("rig").AddComponent<TouchCameraGimbal>();
};

TEST_F(TouchCameraGimbalTest, NormalisesTheTurnToTheScreenWidth) {
    test.Step();
    EXPECT_FLOAT_EQ(gimbal.screenNormalize, 0.4f);  // 1080 / 540 * 0.2
}

TEST_F(TouchCameraGimbalTest, WithoutACameraTheInterfaceWidthServes) {
    test.Scene().Destroy(*test.Scene().Find("camera"));
    test.Step();
    ui.ScreenSize({1080, 1920});
    // The fixture's gimbal had its first frame before the interface got its size, so a new one
    // does the measuring: 1080 / 1080 * 0.2 = 0.2.
    auto& other = test.Create("other").AddComponent<TouchCameraGimbal>();
    test.Step();
    EXPECT_FLOAT_EQ(other.screenNormalize, 0.2f);
}

TEST_F(TouchCameraGimbalTest, TheFirstFrameOfADragOnlyRecordsThePointer) {
    Pointer({100, 100}, true);
    EXPECT_TRUE(gimbal.touch);
    EXPECT_EQ(gimbal.mouseLast, glm::vec2(100, 100));
    EXPECT_FLOAT_EQ(Yaw(), 0.0f);
    EXPECT_FLOAT_EQ(Pitch(), 0.0f);
}

TEST_F(TouchCameraGimbalTest, DraggingTurnsBothAxesByDeltaTimesNormaliseTimesSensitivity) {
    Pointer({100, 100}, true);
    Pointer({110, 120}, true);
    EXPECT_EQ(gimbal.mouseDelta, glm::vec2(10, 20));
    EXPECT_FLOAT_EQ(gimbal.myRotation.x, 2.0f);  // 10 * 0.4 * 0.5
    EXPECT_FLOAT_EQ(gimbal.myRotation.y, 1.6f);  // 20 * 0.4 * 0.2
    // Yaw runs against the pointer: 10 pixels to the right give -2 degrees, while 20 pixels up the
    // y axis give +1.6 of pitch.
    EXPECT_NEAR(Yaw(), -2.0f, 1e-4f);
    EXPECT_NEAR(Pitch(), 1.6f, 1e-4f);

    // Ten pixels back undo the yaw, and the unchanged y leaves the pitch alone, so turns add up
    // from frame to frame.
    Pointer({100, 120}, true);
    EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);
    EXPECT_NEAR(Pitch(), 1.6f, 1e-4f);
}

TEST_F(TouchCameraGimbalTest, TurnsAreRelativeToTheCurrentLocalOrientation) {
    vertical.GetTransform().LocalRotation(Engine::EulerDegrees(0.0f, 90.0f, 0.0f));
    Pointer({0, 0}, true);
    Pointer({0, 50}, true);  // 50 * 0.4 * 0.2 = 4 degrees about the turned right axis
    const glm::vec3 right = vertical.GetTransform().Right();
    // A quarter turn about y carries the right axis from +x to -z.
    EXPECT_NEAR(right.z, -1.0f, 1e-4f);
    // Multiplying on the right applies the 4 degrees in the pivot's own turned frame; on the left
    // it would turn about the parent's x axis.
    const glm::quat expected = Engine::EulerDegrees(0.0f, 90.0f, 0.0f) *
                               glm::angleAxis(glm::radians(4.0f), glm::vec3(1, 0, 0));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1 instead of the components.
    EXPECT_NEAR(std::abs(glm::dot(vertical.GetTransform().LocalRotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(TouchCameraGimbalTest, ReleasingEndsTheDragAndTheNextPressStartsAfresh) {
    Pointer({100, 100}, true);
    Pointer({100, 100}, false);
    EXPECT_FALSE(gimbal.touch);
    // Had the old position been kept, these 200 pixels would turn the yaw by 200 * 0.4 * 0.5 = 40
    // degrees.
    Pointer({300, 100}, true);  // no jump from the old position
    EXPECT_FLOAT_EQ(Yaw(), 0.0f);
    EXPECT_EQ(gimbal.mouseLast, glm::vec2(300, 100));
}

class GimbalOverInterface : public TouchCameraGimbalTest {
protected:
    GimbalOverInterface() {
        Engine::SceneObject& canvas = test.Create("canvas");
        canvas.AddComponent<Engine::Canvas>();
        Engine::SceneObject& box = test.Create("box", &canvas);
        // The box lies under the pointer at (50, 50), (80, 90) and (150, 150), but not at (500,
        // 500) or (600, 600).
        box.AddComponent<Engine::UiRect>().SetRect(glm::vec2(0.0f), glm::vec2(0.0f),
                                                   glm::vec2(200.0f), glm::vec2(0.0f));
        box.AddComponent<Engine::UiImage>();
        ui.ScreenSize({1080, 1920});
    }
};

TEST_F(GimbalOverInterface, APressOverTheInterfaceStartsNoDrag) {
    Pointer({50, 50}, true);
    // Still held and still over the box: moving on must not start the drag late.
    Pointer({80, 90}, true);
    EXPECT_FALSE(gimbal.touch);
    EXPECT_FLOAT_EQ(Yaw(), 0.0f);
}

TEST_F(GimbalOverInterface, MovingOntoTheInterfaceEndsTheDrag) {
    Pointer({500, 500}, true);
    Pointer({150, 150}, true);
    EXPECT_FALSE(gimbal.touch);
    // Read after the pointer has reached the box, so the test judges only the frame that begins
    // the new drag.
    const float yaw = Yaw();
    Pointer({600, 600}, true);  // off again, still held: a new drag begins without a turn
    EXPECT_TRUE(gimbal.touch);
    EXPECT_FLOAT_EQ(Yaw(), yaw);
}

}  // namespace
}  // namespace Veltro::Controls
