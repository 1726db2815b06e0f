/*
 * Checks the version number by which a reader can tell that a transform was written to. Writes to
 * the pose or a change of parent must alter it, while reads, sibling reordering and reparenting to
 * the current parent must not. Versions must also differ between transforms, including one that
 * has been destroyed and one made later. The tests compare versions just for equality, so they
 * demand no particular step or direction.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "support/test_world.h"

namespace {

using Engine::EulerDegrees;
using Engine::Transform;
using TestSupport::TestWorld;

class TransformVersionTest : public ::testing::Test {
protected:
    TestWorld t;
    Transform& parent = t.Create("Parent").GetTransform();
    Transform& other = t.Create("Other").GetTransform();
    Transform& child = t.Create("Child", &parent.Object()).GetTransform();
};

// One row of the table below: a label for failure messages and the write to carry out. The second
// transform is there for the writes that need another parent.
struct Write {
    std::string name;
    std::function<void(Transform& child, Transform& other)> apply;
};

TEST_F(TransformVersionTest, EveryWriteOfThePoseOrParentMovesTheVersion) {
    const Write writes[] = {
        {"LocalPosition",
         [](Transform& c, Transform&) {
             c.LocalPosition({1, 2, 3});
         }},
        {"LocalRotation",
         [](Transform& c, Transform&) { c.LocalRotation(EulerDegrees(0, 30, 0)); }},
        {"LocalScale", [](Transform& c, Transform&) { c.LocalScale(glm::vec3(2)); }},
        {"Position",
         [](Transform& c, Transform&) {
             c.Position({4, 5, 6});
         }},
        {"Rotation", [](Transform& c, Transform&) { c.Rotation(EulerDegrees(10, 0, 0)); }},
        {"LookAt",
         [](Transform& c, Transform&) {
             c.LookAt({0, 0, -5});
         }},
        {"SetParent keeping the world pose", [](Transform& c, Transform& o) { c.SetParent(&o); }},
        {"SetParent keeping the local pose",
         [](Transform& c, Transform& o) { c.SetParent(&o, false); }},
        // The same value again still counts: a reader must not rely on values being new.
        {"the same position again",
         [](Transform& c, Transform&) { c.LocalPosition(c.LocalPosition()); }},
    };
    for (const Write& write : writes) {
        SCOPED_TRACE(write.name);
        // Puts the child back under its first parent, because the SetParent rows leave it under
        // the other one and a repeated move there would be a no-op. The version is read after
        // this, so the move back is not mistaken for the write under test.
        child.SetParent(&parent);
        // Kept as a 64-bit value, the full width the version is compared in.
        const std::uint64_t before = child.Version();
        write.apply(child, other);
        EXPECT_NE(child.Version(), before);
    }
}

TEST_F(TransformVersionTest, ReadingAndReorderingLeaveTheVersion) {
    Transform& sibling = t.Create("Sibling", &parent.Object()).GetTransform();
    const std::uint64_t before = child.Version();
    (void)child.Position();
    (void)child.LocalToWorld();
    // The child was created before its sibling, so this really changes the order, and the next
    // call changes it back. Neither touches a pose.
    child.SetAsLastSibling();
    sibling.SetAsLastSibling();
    child.SetParent(&parent);  // already its parent: nothing happens
    EXPECT_EQ(child.Version(), before);
}

TEST_F(TransformVersionTest, ANewTransformNeverRepeatsAnotherOnesVersion) {
    // Old and fresh transforms get the same history, one creation and one identical write. A
    // counter starting anew in each transform would give both the same number, and a reader
    // holding the old version would miss the change.
    child.LocalPosition({1, 0, 0});
    const std::uint64_t old = child.Version();
    t.Scene().Destroy(child.Object());
    // Lets a frame pass so that the destruction is carried out before the replacement is created.
    t.Step();
    Transform& fresh = t.Create("Fresh", &parent.Object()).GetTransform();
    fresh.LocalPosition({1, 0, 0});
    EXPECT_NE(fresh.Version(), old);
    EXPECT_NE(fresh.Version(), parent.Version());
    EXPECT_NE(fresh.Version(), other.Version());
}

}  // namespace
