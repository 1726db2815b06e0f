/*
 * Checks the per-world store of debug primitives, the splitting of arrows into line strokes, and
 * the pass that lets components add their guides. Primitives are held as plain data until cleared,
 * so the tests inspect the lists directly and draw nothing. DrawGuides empties the store, then
 * calls OnDrawGuides on eligible components, which write back into the same store through
 * DebugDraw::Of.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/render/debug_draw.h"
#include "support/test_world.h"

namespace Engine {
namespace {

const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

class LineGuide : public Component {
public:
    // Adds exactly one line per call, so the number of stored lines equals the number of guides
    // visited.
    void OnDrawGuides() override {
        DebugDraw::Of(World()).Line(GetTransform().Position(), glm::vec3(0.0f), kGreen);
    }
};

class ThrowingGuide : public Component {
public:
    void OnDrawGuides() override { throw std::runtime_error("broken guide"); }
};

TEST(DebugDrawTest, KeepsEachPrimitiveAsPlainDataUntilCleared) {
    TestSupport::TestWorld world;
    DebugDraw& draw = DebugDraw::Of(world.World());
    EXPECT_EQ(&DebugDraw::Of(world.World()), &draw) << "one per world";
    draw.Line({0, 0, 0}, {1, 0, 0}, kGreen);
    draw.WireSphere({1, 2, 3}, 0.5f, kGreen);
    draw.SolidSphere({0, 1, 0}, 2.0f, kGreen);
    draw.Arrow({0, 0, 0}, {0, 0, 1}, kGreen);
    ASSERT_EQ(draw.Lines().size(), 1u);
    EXPECT_EQ(draw.Lines()[0].to, glm::vec3(1, 0, 0));
    ASSERT_EQ(draw.Spheres().size(), 2u);
    EXPECT_TRUE(draw.Spheres()[0].wireframe);
    EXPECT_FALSE(draw.Spheres()[1].wireframe);
    EXPECT_FLOAT_EQ(draw.Spheres()[1].radius, 2.0f);
    ASSERT_EQ(draw.Arrows().size(), 1u);
    // The arrow was added without head sizes, so these are the defaults.
    EXPECT_FLOAT_EQ(draw.Arrows()[0].headLength, 0.25f);
    EXPECT_FLOAT_EQ(draw.Arrows()[0].headAngleDegrees, 20.0f);
    draw.Clear();
    EXPECT_EQ(draw.PrimitiveCount(), 0u);
}

struct ArrowCase {
    const char* label;
    glm::vec3 direction;
};

class ArrowLinesTest : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowLinesTest, HeadStrokesAreTheirLengthAndOpenByTheHeadAngle) {
    const DebugArrow arrow{{1, 2, 3}, GetParam().direction, kGreen, 0.25f, 20.0f};
    const std::vector<DebugLine> lines = ArrowLines(arrow);
    ASSERT_EQ(lines.size(), 5u);
    const glm::vec3 tip = arrow.origin + arrow.direction;
    EXPECT_EQ(lines[0].from, arrow.origin);
    EXPECT_EQ(lines[0].to, tip);
    // Strokes run from the tip back towards the origin, so their opening is measured against the
    // reversed direction; against the direction itself it would read 160 degrees instead of 20.
    const glm::vec3 back = -glm::normalize(arrow.direction);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].from, tip);
        const glm::vec3 stroke = lines[i].to - lines[i].from;
        EXPECT_NEAR(glm::length(stroke), 0.25f, 1e-5f);
        const float degrees = glm::degrees(std::acos(glm::dot(glm::normalize(stroke), back)));
        EXPECT_NEAR(degrees, 20.0f, 1e-2f) << "stroke " << i;
    }
    // With strokes of 0.25 at 20 degrees, two ends on opposite sides of the shaft lie 2 * 0.25 *
    // sin(20 degrees) = 0.171 apart, a distance both pairs should share.
    EXPECT_NEAR(glm::length(lines[1].to - lines[2].to), glm::length(lines[3].to - lines[4].to),
                1e-5f)
        << "the two pairs open alike, in planes at right angles";
}

INSTANTIATE_TEST_SUITE_P(Directions, ArrowLinesTest,
                         ::testing::Values(ArrowCase{"forward", {0, 0, 1}},
                                           ArrowCase{"straight up", {0, 3, 0}},
                                           ArrowCase{"slanted", {1, -1, 2}}),
                         [](const auto& info) {
                             std::string name = info.param.label;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "straight up" becomes "straight_up".
                             for (char& c : name)
                                 c = (c == ' ') ? '_' : c;
                             return name;
                         });

TEST(ArrowLinesTest, AZeroDirectionGivesTheShaftAlone) {
    // A zero vector cannot be normalised, so there is no direction to build a head from; the one
    // line left has both ends at (1, 1, 1).
    const std::vector<DebugLine> lines = ArrowLines(DebugArrow{{1, 1, 1}, {0, 0, 0}});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].from, lines[0].to);
}

TEST(DebugDrawTest, DrawGuidesVisitsOnlyEnabledComponentsOfActiveObjects) {
    TestSupport::TestWorld world;
    DebugDraw& draw = DebugDraw::Of(world.World());
    draw.Line({9, 9, 9}, {9, 9, 9}, kGreen);  // last view's leftovers
    SceneObject& root = world.Create("Root");
    root.AddComponent<LineGuide>();
    world.Create("Child", &root).AddComponent<LineGuide>();
    world.Create("Off").AddComponent<LineGuide>().SetEnabled(false);
    SceneObject& hidden = world.Create("Hidden");
    world.Create("UnderHidden", &hidden).AddComponent<LineGuide>();
    // Only the parent is deactivated; the component below it is still enabled and must be skipped
    // because of its parent's state. That leaves Root and Child, hence two lines.
    hidden.SetActive(false);
    draw.DrawGuides(world.Scene());
    EXPECT_EQ(draw.Lines().size(), 2u);
    draw.DrawGuides(world.Scene());
    EXPECT_EQ(draw.Lines().size(), 2u) << "each view starts empty";
}

TEST(DebugDrawTest, AGuideThatThrowsIsLoggedAndTheOthersStillDraw) {
    TestSupport::TestWorld world;
    SceneObject& object = world.Create("Broken");
    // The thrower is added before the line guide on the same object, so the surviving line shows
    // that the exception does not end the object's pass.
    object.AddComponent<ThrowingGuide>();
    object.AddComponent<LineGuide>();
    DebugDraw& draw = DebugDraw::Of(world.World());
    draw.DrawGuides(world.Scene());
    EXPECT_EQ(draw.Lines().size(), 1u);
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "broken guide"));
}

}  // namespace
}  // namespace Engine
