/*
 * Checks how a watch tells what has changed in a chain of transforms since it was last told to
 * remember it. Compare looks at the whole chain up to the root, while ChangedBelow looks at the
 * pose of the shape relative to a body above it. Remember sets the baseline for both, so the tests
 * call it again between changes to judge each one alone.
 */
#include "engine/physics/pose_watch.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "support/test_world.h"

namespace Engine {
namespace {

using Change = PoseWatch::Change;
using TestSupport::TestWorld;

class PoseWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        body.LocalPosition({1.0f, 0.0f, 2.0f});
        shape.LocalPosition({0.0f, 0.5f, 0.0f});
        // Taken after both positions are set, so they belong to the baseline.
        watch.Remember(shape);
    }

    // Members are built in this order: the world must exist before its objects, and each parent
    // before its child.
    TestWorld t;
    Transform& root = t.Create("Root").GetTransform();
    Transform& body = t.Create("Body", &root.Object()).GetTransform();
    Transform& shape = t.Create("Shape", &body.Object()).GetTransform();
    Transform& other = t.Create("Other").GetTransform();
    PoseWatch watch;
};

TEST_F(PoseWatchTest, AnUntouchedOrRewrittenChainIsUnchanged) {
    EXPECT_EQ(watch.Compare(shape), Change::NONE);
    // New versions with the same values: the values decide.
    shape.LocalPosition(shape.LocalPosition());
    root.LocalRotation(root.LocalRotation());
    EXPECT_EQ(watch.Compare(shape), Change::NONE);
    EXPECT_FALSE(watch.ChangedBelow(shape, body));
}

TEST_F(PoseWatchTest, OwnTurnsAreToldApartFromOtherChanges) {
    shape.LocalRotation(EulerDegrees(0, 20, 0));
    EXPECT_EQ(watch.Compare(shape), Change::ROTATION);
    watch.Remember(shape);
    // Turning a parent also swings the shape's position around, so it does not count as a mere
    // rotation.
    body.LocalRotation(EulerDegrees(0, 20, 0));
    EXPECT_EQ(watch.Compare(shape), Change::ANY);
    watch.Remember(shape);
    root.LocalScale(glm::vec3(2.0f));
    EXPECT_EQ(watch.Compare(shape), Change::ANY);
    watch.Remember(shape);
    shape.SetParent(&other, false);
    EXPECT_EQ(watch.Compare(shape), Change::ANY);
}

TEST_F(PoseWatchTest, ThePoseInTheBodyIgnoresTheBodysOwnMoves) {
    // Moves of the body and of its parent leave the shape where it was within the body.
    body.LocalPosition({5.0f, 0.0f, 5.0f});
    root.LocalRotation(EulerDegrees(0, 45, 0));
    EXPECT_FALSE(watch.ChangedBelow(shape, body));
    // Scale is different: it changes the shape's size and offset as the body sees them.
    body.LocalScale(glm::vec3(3.0f));
    EXPECT_TRUE(watch.ChangedBelow(shape, body));
    watch.Remember(shape);
    shape.LocalPosition({0.0f, 0.7f, 0.0f});
    EXPECT_TRUE(watch.ChangedBelow(shape, body));
    // With no baseline left, the answer is the widest kind of change.
    watch.Forget();
    EXPECT_EQ(watch.Compare(shape), Change::ANY);
}

}  // namespace
}  // namespace Engine
