/*
 * Checks that a billboard keeps facing with the main camera: after a step its rotation is the
 * camera's rotation times the rotation it started with. The fixture gives both objects uneven
 * angles, so a dropped or swapped factor would show. World steps drive the component, and each
 * test compares the board's transform afterwards.
 */
#include "toolkit/ui/billboard_fx.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/platform/log.h"
#include "support/test_world.h"

namespace Veltro::UI {
namespace {

void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    // q and -q describe the same turn, hence the absolute value. For unit quaternions the dot
    // product is the cosine of half the angle between them, so 1e-5 allows about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

class BillboardFXTest : public ::testing::Test {
protected:
    BillboardFXTest() {
        camera.Tag("MainCamera");
        camera.AddComponent<Engine::Camera>();
        camera.GetTransform().Rotation(Engine::EulerDegrees(30.0f, 45.0f, 0.0f));
        board.GetTransform().Rotation(start);
    }

    TestSupport::TestWorld test;
    Engine::SceneObject& camera = test.Create("camera");
    Engine::SceneObject& board = test.Create("board");
    glm::quat start = Engine::EulerDegrees(0.0f, 180.0f, 10.0f);
};

TEST_F(BillboardFXTest, TurnsWithTheCameraOnTopOfItsStartRotation) {
    auto& billboard = board.AddComponent<BillboardFX>();
    test.Step();
    ExpectSameRotation(billboard.startRotation, start);
    ExpectSameRotation(board.GetTransform().Rotation(), camera.GetTransform().Rotation() * start);

    // The second result uses the original start rotation again, so turns must not pile up from
    // frame to frame.
    camera.GetTransform().Rotation(Engine::EulerDegrees(-10.0f, 200.0f, 5.0f));
    test.Step();
    ExpectSameRotation(board.GetTransform().Rotation(), camera.GetTransform().Rotation() * start);
}

TEST_F(BillboardFXTest, AParentTurnDoesNotChangeTheResult) {
    Engine::SceneObject& parent = test.Create("parent");
    parent.GetTransform().Rotation(Engine::EulerDegrees(0.0f, 90.0f, 0.0f));
    board.GetTransform().SetParent(&parent.GetTransform());
    board.AddComponent<BillboardFX>();
    test.Step();
    ExpectSameRotation(board.GetTransform().Rotation(), camera.GetTransform().Rotation() * start);
}

TEST_F(BillboardFXTest, WithoutAMainCameraItTurnsNothingAndReportsTheMissingCamera) {
    test.Scene().Destroy(camera);
    // The camera has to be gone before the component is added, or the billboard could still find
    // it.
    test.Step();
    auto& billboard = board.AddComponent<BillboardFX>();
    test.Step(2);
    EXPECT_FALSE(billboard.cam);
    ExpectSameRotation(board.GetTransform().Rotation(), start);
    EXPECT_TRUE(test.log.Contains(Engine::LogLevel::Error, "empty reference"));
}

}  // namespace
}  // namespace Veltro::UI
