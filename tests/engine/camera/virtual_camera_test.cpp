/*
 * Checks which virtual camera is live and how one follows a target. The highest priority among the
 * enabled cameras wins, and a tie goes to the one raised last, where both a change of priority and
 * being enabled again count as raising. Live() takes no world or list, so the tests create cameras
 * and simply ask for the name of the live one.
 */
#include "engine/camera/virtual_camera.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "support/test_world.h"

namespace Engine {
namespace {

class VirtualCameraTest : public ::testing::Test {
protected:
    VirtualCamera& Make(const std::string& name, int priority) {
        VirtualCamera& camera = t.Create(name).AddComponent<VirtualCamera>();
        camera.Priority(priority);
        return camera;
    }
    std::string LiveName() const {
        // The reference is false when no camera can be live, so it is tested before use.
        const Ref<VirtualCamera> live = VirtualCamera::Live();
        return live ? live->Object().Name() : "none";
    }

    TestSupport::TestWorld t;
};

TEST_F(VirtualCameraTest, HighestPriorityIsLiveWhateverTheOrderMade) {
    Make("grid", 1);
    Make("player", 0);
    Make("transition", 0);
    EXPECT_EQ(LiveName(), "grid");
}

TEST_F(VirtualCameraTest, MostRecentlyRaisedWinsATie) {
    VirtualCamera& grid = Make("grid", 1);
    VirtualCamera& transition = Make("transition", 0);
    transition.Priority(1);  // raised after the grid camera
    EXPECT_EQ(LiveName(), "transition");
    // Going down to 0 and back to 1 is a real change, so the grid camera becomes the one raised
    // last.
    grid.Priority(0);
    grid.Priority(1);
    EXPECT_EQ(LiveName(), "grid");
}

TEST_F(VirtualCameraTest, WritingTheSamePriorityAgainRaisesNothing) {
    VirtualCamera& first = Make("first", 1);
    Make("second", 1);
    // The value is already 1, so the order of raising stays as it was.
    first.Priority(1);
    EXPECT_EQ(LiveName(), "second");
}

TEST_F(VirtualCameraTest, EnablingRaisesAndDisabledCamerasAreNeverLive) {
    VirtualCamera& first = Make("first", 2);
    Make("second", 2);
    first.SetEnabled(false);
    EXPECT_EQ(LiveName(), "second");
    first.SetEnabled(true);
    EXPECT_EQ(LiveName(), "first");
    // Disabling the whole object counts like disabling the camera.
    first.Object().SetActive(false);
    EXPECT_EQ(LiveName(), "second");
    // Once the second is gone the first is still inactive, so no camera remains.
    t.World().Destroy(t.Scene().Find("second")->GetComponent<VirtualCamera>()->Object());
    t.Step();
    EXPECT_EQ(LiveName(), "none");
}

TEST_F(VirtualCameraTest, FollowingCameraKeepsItsOffsetAfterUpdates) {
    SceneObject& player = t.Create("player");
    VirtualCamera& camera = Make("follow", 0);
    camera.follow = player.GetTransform();
    camera.followOffset = glm::vec3(0, 5, -4);
    player.GetTransform().Position(glm::vec3(2, 0, 3));
    // The view position is computed when asked for: (2, 0, 3) + (0, 5, -4) = (2, 5, -1). The
    // camera's own transform is checked after the next step.
    EXPECT_EQ(camera.ViewPosition(), glm::vec3(2, 5, -1));
    t.Step();
    EXPECT_EQ(camera.GetTransform().Position(), glm::vec3(2, 5, -1));
}

}  // namespace
}  // namespace Engine
