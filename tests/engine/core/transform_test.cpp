/*
 * Checks the transform hierarchy: how local and world poses convert into each other, how
 * reparenting treats them, and how siblings and scene roots are ordered. The fixture gives the
 * parent an offset, a quarter turn and a scale of 2, so that a wrong order of composition changes
 * the numbers. Tests then act on the child, or add further objects beside it, and compare world
 * values worked out by hand. Vectors that went through rotation or scaling are compared with a
 * tolerance, identities by address.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/expect_near.h"
#include "support/test_world.h"

namespace {

using Engine::EulerDegrees;
using Engine::SceneObject;
using Engine::Transform;
using TestSupport::TestWorld;

using TestSupport::ExpectNear;

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent.LocalPosition({1, 0, 0});
        parent.LocalRotation(EulerDegrees(0, 90, 0));  // +x turns to -z
        parent.LocalScale(glm::vec3(2));
        child.LocalPosition({1, 0, 0});
    }

    // Has to precede the two references, which are created from it in declaration order before
    // SetUp runs.
    TestWorld t;
    Transform& parent = t.Create("Parent").GetTransform();
    Transform& child = t.Create("Child", &parent.Object()).GetTransform();
};

TEST_F(TransformTest, WorldPoseComposesParentPoses) {
    // The child's local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and then moved by
    // the parent's (1, 0, 0), giving (1, 0, -2).
    ExpectNear(child.Position(), {1, 0, -2});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.Right(), {0, 0, -1});
    ExpectNear(child.Up(), {0, 1, 0});
    ExpectNear(child.LossyScale(), glm::vec3(2));
    ExpectNear(glm::vec3(child.LocalToWorld() * glm::vec4(0, 0, 0, 1)), {1, 0, -2});
    // A round trip through the same transform must return the starting point, whatever the scale
    // and rotation in between.
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({0.5f, 1, 2})), {0.5f, 1, 2});
}

TEST_F(TransformTest, SettingTheWorldPoseSolvesTheLocalPose) {
    // The setter takes a world value, so it has to undo the parent's offset, turn and scale to
    // find the local position that is stored.
    child.Position({3, 4, 5});
    ExpectNear(child.Position(), {3, 4, 5});
    child.Rotation(glm::quat(1, 0, 0, 0));
    ExpectNear(child.Forward(), {0, 0, 1});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalPose) {
    const glm::vec3 before = child.Position();
    child.SetParent(nullptr);
    ExpectNear(child.Position(), before);
    // With no parent left, the inherited scale of 2 has to move into the child's own local scale
    // to keep the world pose.
    ExpectNear(child.LocalScale(), glm::vec3(2));
    ExpectNear(child.Forward(), {1, 0, 0});

    // Passing false keeps the local numbers instead. The child was a root, where local equals
    // world, so its local position is still the former world position although its place in the
    // world changes.
    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), before);
    ExpectNear(child.LocalScale(), glm::vec3(2));
}

TEST_F(TransformTest, ACycleIsRefused) {
    EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
    EXPECT_THROW(parent.SetParent(&parent), std::invalid_argument);
    // The refused calls must leave the hierarchy as it was, with the child still under its parent.
    EXPECT_EQ(child.Parent(), &parent);
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndAreFoundByName) {
    Transform& second = t.Create("Second", &parent.Object()).GetTransform();
    Transform& deep = t.Create("Deep", &child.Object()).GetTransform();
    EXPECT_EQ(&parent.Child(1), &second);
    EXPECT_EQ(second.SiblingIndex(), 1u);
    second.SetAsFirstSibling();
    EXPECT_EQ(&parent.Child(0), &second);
    EXPECT_EQ(child.SiblingIndex(), 1u);
    // An index past the end is clamped to the last place, here 1 of two children.
    second.SiblingIndex(99);
    EXPECT_EQ(&parent.Child(1), &second);
    EXPECT_THROW(parent.Child(2), std::out_of_range);

    // A plain name also matches below the direct children, while a path with a slash must follow
    // the actual chain. Deep lies under Child, so the path through Second finds nothing.
    EXPECT_EQ(parent.Find("Deep"), &deep);
    EXPECT_EQ(parent.Find("Child/Deep"), &deep);
    EXPECT_EQ(parent.Find("Second/Deep"), nullptr);
    EXPECT_EQ(parent.Find("Nobody"), nullptr);
    EXPECT_TRUE(deep.IsChildOf(parent));
    EXPECT_FALSE(parent.IsChildOf(deep));
    EXPECT_EQ(t.Scene().Find("Deep"), &deep.Object());
}

TEST_F(TransformTest, RootsAreOrderedInTheirScene) {
    SceneObject& other = t.Create("Other");
    EXPECT_THAT(t.Scene().Roots(), ::testing::ElementsAre(&parent.Object(), &other));
    other.GetTransform().SetAsFirstSibling();
    EXPECT_THAT(t.Scene().Roots(), ::testing::ElementsAre(&other, &parent.Object()));
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
    Transform& eye = t.Create("Eye").GetTransform();
    eye.Position({1, 0, 1});
    // The offset to the target is (3, 0, 4) with length 5, so the unit forward vector is (0.6, 0,
    // 0.8).
    eye.LookAt({4, 0, 5});
    ExpectNear(eye.Forward(), {0.6f, 0, 0.8f});
    ExpectNear(eye.Up(), {0, 1, 0});
    eye.LookAt({1, 10, 1});  // straight up: still a valid rotation
    ExpectNear(eye.Forward(), {0, 1, 0});
}

TEST_F(TransformTest, MovingUnderAParentInAnotherSceneMovesTheSubtree) {
    Engine::Scene& other = t.World().CreateScene("Other");
    t.World().StartScene(other);
    SceneObject& holder = other.CreateObject("Holder");
    parent.SetParent(&holder.GetTransform());
    EXPECT_EQ(&parent.Object().Scene(), &other);
    EXPECT_EQ(&child.Object().Scene(), &other);
    // Parent and child both left, and with the holder the other scene now counts three. Moving
    // just the object named in the call would leave the child behind here.
    EXPECT_EQ(t.Scene().ObjectCount(), 0u);
    EXPECT_EQ(other.ObjectCount(), 3u);
}

}  // namespace
