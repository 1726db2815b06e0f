/*
 * Checks how a rig moves a camera to the live virtual camera, blending position and field of view
 * over a set time. The grid camera starts with the higher priority, so the first step places the
 * view there at once. Tests then change priorities, enabled states or positions and step on,
 * comparing the view with points between the two cameras.
 */
#include "engine/camera/camera_rig.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "support/test_world.h"

namespace Engine {
namespace {

constexpr float kFrame = 0.1f;

class CameraRigTest : public ::testing::Test {
protected:
    CameraRigTest()
        : grid(Make("grid", glm::vec3(0, 10, 0), 40.0f, 1)),
          arena(Make("arena", glm::vec3(10, 0, 0), 60.0f, 0)),
          main(t.Create("main")),
          camera(main.AddComponent<Camera>()),
          rig(main.AddComponent<CameraRig>()) {
        // With a linear blend of one second and frames of 0.1 s, each step covers a tenth of the
        // way.
        rig.blendTime = 1.0f;
        rig.blendEase = Ease::Linear;
    }

    VirtualCamera& Make(const char* name, const glm::vec3& position, float fov, int priority) {
        SceneObject& object = t.Create(name);
        object.GetTransform().Position(position);
        VirtualCamera& camera = object.AddComponent<VirtualCamera>();
        camera.fieldOfView = fov;
        camera.Priority(priority);
        return camera;
    }
    glm::vec3 Position() const { return main.GetTransform().Position(); }

    // Has to stay the first member: the initialisers of the references below create their objects
    // in it, and members are initialised in the order of declaration.
    TestSupport::TestWorld t;
    VirtualCamera& grid;
    VirtualCamera& arena;
    SceneObject& main;
    Camera& camera;
    CameraRig& rig;
};

TEST_F(CameraRigTest, FirstLiveCameraIsTakenAtOnce) {
    t.Step(1, kFrame);
    EXPECT_EQ(Position(), glm::vec3(0, 10, 0));
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 40.0f);
    EXPECT_FALSE(rig.IsBlending());
    EXPECT_EQ(rig.ActiveCamera(), Ref<VirtualCamera>(grid));
}

TEST_F(CameraRigTest, RaisedCameraIsBlendedToOverTheBlendTime) {
    t.Step(1, kFrame);
    arena.Priority(1);  // the tie goes to the camera raised last
    // Five tenths of the way from (0, 10, 0) to (10, 0, 0) is (5, 5, 0), and from 40 to 60 degrees
    // it is 50.
    t.Step(5, kFrame);
    EXPECT_TRUE(rig.IsBlending());
    EXPECT_NEAR(Position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(Position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(camera.FieldOfView(), 50.0f, 1e-3f);
    t.Step(5, kFrame);
    EXPECT_FALSE(rig.IsBlending());
    EXPECT_EQ(Position(), glm::vec3(10, 0, 0));
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 60.0f);
}

TEST_F(CameraRigTest, EasedBlendStartsSlowerThanALinearOne) {
    rig.blendEase = Ease::InOutSine;
    t.Step(1, kFrame);
    arena.Priority(2);
    // After 0.2 of the blend a linear one would be at x = 2. The sine ease gives (1 - cos(0.2 *
    // pi)) / 2, about 0.095, so x is near 0.95.
    t.Step(2, kFrame);
    EXPECT_GT(Position().x, 0.0f);
    EXPECT_LT(Position().x, 2.0f);
}

TEST_F(CameraRigTest, ZeroBlendTimeCuts) {
    rig.blendTime = 0.0f;
    t.Step(1, kFrame);
    arena.Priority(2);
    t.Step(1, kFrame);
    EXPECT_EQ(Position(), glm::vec3(10, 0, 0));
    EXPECT_FALSE(rig.IsBlending());
}

TEST_F(CameraRigTest, BlendEndsOnATargetThatMovedMeanwhile) {
    t.Step(1, kFrame);
    arena.Priority(2);
    t.Step(3, kFrame);
    arena.GetTransform().Position(glm::vec3(20, 0, 0));
    // Eleven blend frames in all, so the blend is over. Ending at x = 20 shows that the target's
    // position is read as the blend runs, not stored at its start.
    t.Step(8, kFrame);
    EXPECT_EQ(Position(), glm::vec3(20, 0, 0));
}

TEST_F(CameraRigTest, ChangeDuringABlendBlendsOnFromWhereTheViewIs) {
    t.Step(1, kFrame);
    arena.Priority(2);
    t.Step(5, kFrame);  // halfway: (5, 5, 0)
    grid.Priority(3);
    t.Step(1, kFrame);
    EXPECT_NEAR(Position().x, 4.5f, 1e-4f) << "a tenth of the way from (5, 5, 0) back";
    EXPECT_NEAR(Position().y, 5.5f, 1e-4f);
}

TEST_F(CameraRigTest, WithoutALiveCameraTheViewStays) {
    t.Step(1, kFrame);
    grid.SetEnabled(false);
    arena.SetEnabled(false);
    t.Step(3, kFrame);
    EXPECT_EQ(Position(), glm::vec3(0, 10, 0));
}

}  // namespace
}  // namespace Engine
