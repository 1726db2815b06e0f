/*
 * Checks the guide drawings of three components: a path through child objects, a sphere and an
 * arrow. Stepping the world draws none of them; a test sets up its objects, calls DrawGuides for
 * the scene and inspects the primitives that Engine::DebugDraw recorded. A new pass replaces the
 * primitives of the one before, so a test can change a field, draw again and read from index 0.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/transform.h"
#include "engine/render/debug_draw.h"
#include "support/test_world.h"
#include "toolkit/gizmos/gizmo_arrows.h"
#include "toolkit/gizmos/gizmo_line_children.h"
#include "toolkit/gizmos/gizmo_sphere.h"

namespace {

class GizmoTest : public ::testing::Test {
protected:
    Engine::DebugDraw& Draw() { return Engine::DebugDraw::Of(world.World()); }
    void DrawGuides() { Draw().DrawGuides(world.Scene()); }

    // Child i stands at (i, 0, 0), so the end points of a line tell which children it joins and in
    // what order.
    Engine::SceneObject& Route(int children) {
        Engine::SceneObject& route = world.Create("Route");
        for (int i = 0; i < children; ++i)
            world.Create("Point", &route).GetTransform().Position(glm::vec3(i, 0, 0));
        return route;
    }

    TestSupport::TestWorld world;
};

TEST_F(GizmoTest, NothingIsDrawnAtRunTime) {
    Route(3).AddComponent<GizmoLineChildren>();
    world.Create("Sphere").AddComponent<GizmoSphere>();
    world.Step(3);
    EXPECT_EQ(Draw().PrimitiveCount(), 0u);
}

struct PathCase {
    int children;
    bool loop;
    std::size_t lines;
};

// Takes WithParamInterface and not TestWithParam, because GizmoTest already derives from
// ::testing::Test and a second copy of that base would be ambiguous.
class GizmoLineChildrenTest : public GizmoTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(GizmoLineChildrenTest, JoinsChildrenInOrderAndClosesTheLoopOnRequest) {
    GizmoLineChildren& path = Route(GetParam().children).AddComponent<GizmoLineChildren>();
    path.loop = GetParam().loop;
    DrawGuides();
    EXPECT_EQ(Draw().Lines().size(), GetParam().lines);
    EXPECT_TRUE(Draw().Spheres().empty());
}

// An open path has one line fewer than it has children and a loop has as many: 3 children give 2
// or 3. Two children in a loop give two lines, there and back. A single child gives none even with
// loop set, so no line runs from a point to itself.
INSTANTIATE_TEST_SUITE_P(Paths, GizmoLineChildrenTest,
                         ::testing::Values(PathCase{3, false, 2}, PathCase{3, true, 3},
                                           PathCase{2, true, 2}, PathCase{1, true, 0},
                                           PathCase{0, true, 0}));

TEST_F(GizmoTest, LineChildrenDrawsFromEachChildToTheNextThenBack) {
    GizmoLineChildren& path = Route(3).AddComponent<GizmoLineChildren>();
    path.loop = true;
    DrawGuides();
    const auto& lines = Draw().Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].from, glm::vec3(0, 0, 0));
    EXPECT_EQ(lines[0].to, glm::vec3(1, 0, 0));
    EXPECT_EQ(lines[1].to, glm::vec3(2, 0, 0));
    // The closing line comes last and runs from the last child back to the first.
    EXPECT_EQ(lines[2].from, glm::vec3(2, 0, 0));
    EXPECT_EQ(lines[2].to, glm::vec3(0, 0, 0));
    // The test sets no colour, so this is the component's default, opaque white.
    EXPECT_EQ(lines[0].color, glm::vec4(1.0f));
}

TEST_F(GizmoTest, LineChildrenMarksEveryChildInTheChildColour) {
    GizmoLineChildren& path = Route(3).AddComponent<GizmoLineChildren>();
    path.drawChild = true;
    path.radius = 0.2f;
    DrawGuides();
    ASSERT_EQ(Draw().Spheres().size(), 3u);
    for (const Engine::DebugSphere& sphere : Draw().Spheres()) {
        EXPECT_FALSE(sphere.wireframe);
        EXPECT_FLOAT_EQ(sphere.radius, 0.2f);
        EXPECT_EQ(sphere.color, path.childColor);
    }
    EXPECT_EQ(Draw().Spheres()[2].center, glm::vec3(2, 0, 0));
    path.wireframeSphere = true;
    DrawGuides();
    // Index 0 would still be a solid sphere from the first pass if the second had added to the
    // record.
    EXPECT_TRUE(Draw().Spheres()[0].wireframe);
}

TEST_F(GizmoTest, SphereIsAWireFrameUnlessToldOtherwise) {
    Engine::SceneObject& object = world.Create("Marker");
    object.GetTransform().Position(glm::vec3(4, 5, 6));
    GizmoSphere& sphere = object.AddComponent<GizmoSphere>();
    DrawGuides();
    ASSERT_EQ(Draw().Spheres().size(), 1u);
    EXPECT_TRUE(Draw().Spheres()[0].wireframe);
    // The test sets no radius, so 0.5 is the component's default.
    EXPECT_FLOAT_EQ(Draw().Spheres()[0].radius, 0.5f);
    EXPECT_EQ(Draw().Spheres()[0].center, glm::vec3(4, 5, 6));
    sphere.drawWireframe = false;
    DrawGuides();
    EXPECT_FALSE(Draw().Spheres()[0].wireframe);
}

TEST_F(GizmoTest, ArrowsPointAlongForwardWithAShortNarrowHead) {
    Engine::SceneObject& object = world.Create("Spawn");
    object.GetTransform().Position(glm::vec3(1, 0, 0));
    // A quarter turn about y carries the forward axis onto +x, hence the direction (1, 0, 0)
    // expected below.
    object.GetTransform().Rotation(Engine::EulerDegrees(0, 90, 0));
    object.AddComponent<GizmoArrows>();
    DrawGuides();
    ASSERT_EQ(Draw().Arrows().size(), 1u);
    const Engine::DebugArrow& arrow = Draw().Arrows()[0];
    EXPECT_EQ(arrow.origin, glm::vec3(1, 0, 0));
    // The rotation brings rounding errors into the direction, so its distance from the expected
    // vector is compared within a tolerance, while the origin is compared exactly.
    EXPECT_NEAR(glm::length(arrow.direction - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(arrow.headLength, 0.25f);
    EXPECT_FLOAT_EQ(arrow.headAngleDegrees, 20.0f);
    EXPECT_EQ(arrow.color, glm::vec4(1, 0, 0, 1));
}

}  // namespace
