/*
 * Checks which colliders a sphere query returns for a given layer mask, position and trigger
 * setting. The fixture puts three shapes on different layers within reach of a 0.4 sphere at the
 * origin and one far away. The queries run without any simulation step, so they must pick up new
 * and moved objects themselves.
 */
#include "physics_fixture.h"

namespace {

using namespace Engine;
using PhysicsTesting::PhysicsScene;

// Keeps the order of the result, so the comparisons check order as well as content. Every
// reference must still point to a live collider.
std::vector<std::string> Names(const std::vector<Ref<Collider>>& colliders) {
    std::vector<std::string> names;
    for (const auto& collider : colliders)
        names.push_back(collider->Object().Name());
    return names;
}

class OverlapTest : public ::testing::Test {
protected:
    // The two near spheres come within 0.1 of the origin and the box's closest face is at z =
    // 0.35, so a radius of 0.4 reaches each of them. FarFive shares layer 5 with Five to show that
    // a matching layer alone is not enough.
    OverlapTest() {
        scene.Sphere(scene.Object("Zero", glm::vec3(0.3f, 0.0f, 0.0f), 0), 0.2f);
        scene.Sphere(scene.Object("Five", glm::vec3(0.0f, 0.3f, 0.0f), 5), 0.2f);
        scene.Box(scene.Object("Eight", glm::vec3(0.0f, 0.0f, 0.6f), 8), glm::vec3(0.5f));
        scene.Sphere(scene.Object("FarFive", glm::vec3(5.0f, 0.0f, 0.0f), 5), 0.2f);
    }
    PhysicsScene scene;
};

TEST_F(OverlapTest, SeesOnlyTheLayersOfItsMask) {
    EXPECT_EQ(Names(Physics::SphereOverlaps(glm::vec3(0.0f), 0.4f)),
              (std::vector<std::string>{"Zero", "Five", "Eight"}));
    EXPECT_EQ(Names(Physics::SphereOverlaps(glm::vec3(0.0f), 0.4f, 1u << 5)),
              (std::vector<std::string>{"Five"}));
    EXPECT_EQ(Names(Physics::SphereOverlaps(glm::vec3(0.0f), 0.4f, (1u << 8) | (1u << 0))),
              (std::vector<std::string>{"Zero", "Eight"}));
    // An empty mask selects no layer.
    EXPECT_TRUE(Physics::SphereOverlaps(glm::vec3(0.0f), 0.4f, 0u).empty());
}

TEST_F(OverlapTest, SeesObjectsMadeThisFrameAndMovedByTransform) {
    SceneObject& late = scene.Object("Late", glm::vec3(0.0f, -0.3f, 0.0f), 9);
    scene.Sphere(late, 0.2f);
    EXPECT_EQ(Names(Physics::SphereOverlaps(glm::vec3(0.0f), 0.4f, 1u << 9)),
              (std::vector<std::string>{"Late"}));
    // Still no step between the move and the next query.
    late.GetTransform().Position(glm::vec3(3.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Physics::SphereOverlaps(glm::vec3(0.0f), 0.4f, 1u << 9).empty());
}

TEST_F(OverlapTest, SmallSphereBetweenCollidersSeesNothing) {
    // This sphere covers x = 2.1 to 2.9, while Zero ends at 0.5 and FarFive begins at 4.8.
    EXPECT_TRUE(Physics::SphereOverlaps(glm::vec3(2.5f, 0.0f, 0.0f), 0.4f).empty());
    // A negative radius gives an empty result, not an error.
    EXPECT_TRUE(Physics::SphereOverlaps(glm::vec3(0.0f), -1.0f).empty());
}

TEST_F(OverlapTest, TriggersFollowTheSetting) {
    SceneObject& zone = scene.Object("Zone", glm::vec3(0.0f), 3);
    scene.Box(zone, glm::vec3(0.2f), true);
    EXPECT_EQ(Names(Physics::SphereOverlaps(glm::vec3(0.0f), 0.4f, 1u << 3)),
              (std::vector<std::string>{"Zone"}));
    Physics::queriesHitTriggers = false;
    EXPECT_TRUE(Physics::SphereOverlaps(glm::vec3(0.0f), 0.4f, 1u << 3).empty());
    // The argument of a single query outranks the global setting that was just switched off.
    EXPECT_EQ(
        Physics::SphereOverlaps(glm::vec3(0.0f), 0.4f, 1u << 3, QueryTriggerInteraction::COLLIDE)
            .size(),
        1u);
}

}  // namespace
