/*
 * Checks ray queries: what they hit, how far they reach, and how layer masks and trigger settings
 * filter them. The fixture aims a camera at the scene and builds a ray through the pixel that
 * shows the top of a box, so the first tests cover the path from screen to world to hit. Later
 * tests cast straight down through stacked shapes, where the nearest accepted one must win. The
 * last one runs without a physics world.
 */
#include "engine/camera/camera.h"
#include "physics_fixture.h"

namespace {

using namespace Engine;
using PhysicsTesting::PhysicsScene;

class RayCastTest : public ::testing::Test {
protected:
    RayCastTest() {
        SceneObject& eye = scene.Object("Eye", glm::vec3(0.0f, 8.0f, -8.0f));
        eye.GetTransform().LookAt(glm::vec3(0.0f));
        camera = &eye.AddComponent<Camera>();
        box = &scene.Object("Box", glm::vec3(1.0f, 0.5f, 2.0f));
        scene.Box(*box, glm::vec3(1.0f));
        scene.Steps(1);
    }

    /// The ray under the pixel where the box's top centre appears, as a pointer would cast it.
    Ray RayUnderBox() const {
        // The box is centred at y = 0.5 and 1 high, so its top centre is (1, 1, 2).
        const glm::vec3 screen = camera->WorldToScreen(glm::vec3(1.0f, 1.0f, 2.0f));
        const glm::vec3 nearPoint =
            camera->ScreenToWorld(glm::vec3(screen.x, screen.y, camera->NearClipPlane()));
        const glm::vec3 farPoint =
            camera->ScreenToWorld(glm::vec3(screen.x, screen.y, camera->FarClipPlane()));
        // The direction is as long as the gap between the two clip planes, not a unit vector. The
        // query must still report distances in world units, which the first test compares with the
        // hit point.
        return Ray{nearPoint, farPoint - nearPoint};
    }

    PhysicsScene scene;
    Camera* camera = nullptr;
    SceneObject* box = nullptr;
};

TEST_F(RayCastTest, PixelRayHitsTheBoxUnderIt) {
    const Ray ray = RayUnderBox();
    const auto hit = Physics::RayCast(ray);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object.TryGet(), box);
    EXPECT_EQ(hit->collider.TryGet(), box->GetComponent<Collider>());
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 1.0f, 1e-2f);
    EXPECT_NEAR(hit->point.z, 2.0f, 1e-2f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit->distance, glm::length(hit->point - ray.origin), 1e-3f);
}

TEST_F(RayCastTest, MaxDistanceAndEmptyDirectionMiss) {
    const Ray ray = RayUnderBox();
    // The box's top is about 12 units from the eye, far beyond this limit of 2.
    EXPECT_FALSE(Physics::RayCast(ray.origin, ray.direction, 2.0f).has_value());
    // A zero direction counts as a miss and does not throw.
    EXPECT_FALSE(Physics::RayCast(ray.origin, glm::vec3(0.0f)).has_value());
}

TEST_F(RayCastTest, IgnoreRaycastLayerIsSkippedUnlessTheMaskAsks) {
    // The layer changes after the fixture's only step, so the query has to see it without another
    // one.
    box->Layer(Physics::IgnoreRaycastLayer);
    const Ray ray = RayUnderBox();
    EXPECT_FALSE(Physics::RayCast(ray).has_value());
    EXPECT_TRUE(Physics::RayCast(ray, 1000.0f, Physics::AllLayers).has_value());
}

TEST_F(RayCastTest, LayerMaskSelectsLayers) {
    box->Layer(5);
    const Ray ray = RayUnderBox();
    EXPECT_FALSE(Physics::RayCast(ray, 1000.0f, 1u << 4).has_value());
    EXPECT_TRUE(Physics::RayCast(ray, 1000.0f, 1u << 5).has_value());
}

TEST_F(RayCastTest, NearestHitWinsAcrossABody) {
    // A body with two boxes on child objects on different layers: the mask picks the child.
    SceneObject& rig = scene.Object("Rig", glm::vec3(1.0f, 3.0f, 2.0f));
    // The rig has no collider of its own; the hits must name the child that carries the box, not
    // the object with the body.
    rig.AddComponent<Body>().isKinematic = true;
    SceneObject& upper = scene.test.Create("Upper", &rig);
    // The upper box is centred at y = 4 and the lower one, left at the rig's origin, at y = 3, so
    // a ray from above meets the upper one first.
    upper.GetTransform().LocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    upper.Layer(6);
    scene.Box(upper, glm::vec3(0.5f));
    SceneObject& lower = scene.test.Create("Lower", &rig);
    scene.Box(lower, glm::vec3(0.5f));
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    const glm::vec3 above(1.0f, 10.0f, 2.0f);
    EXPECT_EQ(Physics::RayCast(above, down)->object.TryGet(), &upper);
    // The mask leaves out layer 6, so the ray passes through the upper box and stops at the lower
    // one's top, 3 + 0.25 = 3.25.
    EXPECT_EQ(Physics::RayCast(above, down, 100.0f, 1u << 0)->object.TryGet(), &lower);
    EXPECT_NEAR(Physics::RayCast(above, down, 100.0f, 1u << 0)->point.y, 3.25f, 1e-3f);
}

// One combination of global setting and query argument, with the outcome it must give.
struct TriggerCase {
    bool globalSetting;
    QueryTriggerInteraction query;
    bool hitsTrigger;
};

class RayCastTriggers : public RayCastTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(RayCastTriggers, TriggersCountAsTheSettingSays) {
    SceneObject& veil = scene.Object("Veil", glm::vec3(1.0f, 3.0f, 2.0f));
    // The veil hangs at y = 2.9 to 3.1, above the box. A ray that ignores triggers goes through it
    // and hits the box, so there is a hit in either case.
    scene.Box(veil, glm::vec3(2.0f, 0.2f, 2.0f), true);
    Physics::queriesHitTriggers = GetParam().globalSetting;
    const auto hit = Physics::RayCast(glm::vec3(1.0f, 10.0f, 2.0f), glm::vec3(0.0f, -1.0f, 0.0f),
                                      100.0f, Physics::DefaultRaycastLayers, GetParam().query);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object.TryGet(), GetParam().hitsTrigger ? &veil : box);
}

// The global setting decides only in the first two cases; in the last two the query's argument
// goes against it and wins.
INSTANTIATE_TEST_SUITE_P(
    Settings, RayCastTriggers,
    ::testing::Values(TriggerCase{true, QueryTriggerInteraction::USE_GLOBAL, true},
                      TriggerCase{false, QueryTriggerInteraction::USE_GLOBAL, false},
                      TriggerCase{false, QueryTriggerInteraction::COLLIDE, true},
                      TriggerCase{true, QueryTriggerInteraction::IGNORE, false}));

// This world never gets a PhysicsWorld, so there is nothing to ask and the query throws instead of
// reporting a miss.
TEST(RayCastWorld, NoPhysicsWorldIsAnError) {
    TestSupport::TestWorld test;
    EXPECT_THROW(Physics::RayCast(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f)), std::logic_error);
}

}  // namespace
