/*
 * Checks colliders whose shape lies away from the origin of their object, with frozen, free and
 * kinematic bodies. The object's transform must keep describing the origin while contacts and
 * queries use the displaced shape. Most tests place an object, run some steps, then compare its
 * position with what a downward ray finds at a given spot.
 */
#include <optional>

#include "physics_fixture.h"

namespace {

using namespace Engine;
using PhysicsTesting::ContactLog;
using PhysicsTesting::PhysicsScene;

/// Where a downward ray through (x, z) first meets a collider, if it does.
std::optional<float> TopAt(float x, float z) {
    // The ray starts at y = 10, so it finds the highest surface below that height; a column
    // without a collider gives no value.
    const auto hit = Physics::RayCast(glm::vec3(x, 10.0f, z), glm::vec3(0.0f, -1.0f, 0.0f));
    if (!hit)
        return std::nullopt;
    return hit->point.y;
}

/// A character-like capsule standing on its feet: its shape is raised half its height.
Collider& Standing(SceneObject& object) {
    auto& collider = object.AddComponent<Collider>();
    // The capsule is 2 high and centred 1 above the origin, so it spans y = 0 to 2 in the object's
    // own space and the origin lies at the feet.
    collider.SetCapsule(0.4f, 2.0f, glm::vec3(0.0f, 1.0f, 0.0f));
    return collider;
}

TEST(OffsetCollider, FrozenBodyStandsOnItsFeetWhereItsShapeIsDrawn) {
    PhysicsScene scene;
    scene.Ground();
    // The feet start 1 above the ground, whose top is at y = 0. After the fall the origin rests at
    // 0 and the head at 2.
    SceneObject& walker = scene.Object("Walker", glm::vec3(2.0f, 1.0f, 0.0f));
    Standing(walker);
    walker.AddComponent<Body>().FreezeRotation(true);
    scene.StepFor(2.0f);
    EXPECT_NEAR(walker.GetTransform().Position().y, 0.0f, 0.02f);
    ASSERT_TRUE(TopAt(2.0f, 0.0f).has_value());
    EXPECT_NEAR(*TopAt(2.0f, 0.0f), 2.0f, 0.03f);
    const auto hit = Physics::RayCast(glm::vec3(2.0f, 10.0f, 0.0f), glm::vec3(0, -1, 0));
    EXPECT_EQ(hit->collider.TryGet(), walker.GetComponent<Collider>());
}

TEST(OffsetCollider, TurningAFrozenBodySwingsItsShapeAboutTheBodyOrigin) {
    PhysicsScene scene;
    SceneObject& arm = scene.Object("Arm", glm::vec3(0.0f, 0.0f, 0.0f));
    // The box centre is 2 units along z from the body origin, so a turn of the body has to carry
    // it along an arc.
    arm.AddComponent<Collider>().SetBox(glm::vec3(0.5f), glm::vec3(0.0f, 0.0f, 2.0f));
    Body& body = arm.AddComponent<Body>();
    body.FreezeRotation(true);
    body.useGravity = false;
    scene.Steps(1);
    EXPECT_TRUE(TopAt(0.0f, 2.0f).has_value());
    // The quarter turn takes the centre from (0, 0, 2) to (2, 0, 0). The box is 0.5 high, so its
    // top there is at 0.25, and the body origin has not moved.
    arm.GetTransform().Rotation(EulerDegrees(0.0f, 90.0f, 0.0f));  // +z turns to +x
    scene.Steps(1);
    EXPECT_FALSE(TopAt(0.0f, 2.0f).has_value());
    ASSERT_TRUE(TopAt(2.0f, 0.0f).has_value());
    EXPECT_NEAR(*TopAt(2.0f, 0.0f), 0.25f, 1e-3f);
    EXPECT_NEAR(glm::length(arm.GetTransform().Position()), 0.0f, 1e-5f);
}

TEST(OffsetCollider, SpinningFreeBodyTurnsAboutItsOriginNotItsShape) {
    PhysicsScene scene;
    SceneObject& wheel = scene.Object("Wheel", glm::vec3(1.0f, 0.0f, 0.0f));
    // The sphere sits at (1, 0, 1) in the world while the body origin is at (1, 0, 0).
    wheel.AddComponent<Collider>().SetSphere(0.3f, glm::vec3(0.0f, 0.0f, 1.0f));
    Body& body = wheel.AddComponent<Body>();
    body.useGravity = false;
    body.angularDrag = 0.0f;
    // Without drag, 2 radians per second for 0.5 s gives a turn of about 1 radian. Turning about
    // the sphere's centre instead would carry the origin to roughly (0.16, 0, 0.46), which the
    // position checks would catch.
    body.AngularVelocity(glm::vec3(0.0f, 2.0f, 0.0f));
    scene.StepFor(0.5f);
    EXPECT_NEAR(wheel.GetTransform().Position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(wheel.GetTransform().Position().z, 0.0f, 1e-3f);
    EXPECT_GT(glm::angle(wheel.GetTransform().Rotation()), 0.5f);
}

TEST(OffsetCollider, TriggerFiresWhereTheRaisedShapeIs) {
    // The zone floats above the body's origin: only the raised shape can reach it.
    PhysicsScene scene;
    // The zone spans y = 1.7 to 1.9 and x = -0.5 to 0.5. A capsule centred on the walker's origin
    // would end at y = 1 and pass below it.
    SceneObject& zone = scene.Object("Zone", glm::vec3(0.0f, 1.8f, 0.0f));
    scene.Box(zone, glm::vec3(1.0f, 0.2f, 1.0f), true);
    ContactLog& log = scene.Log(zone);
    SceneObject& walker = scene.Object("Walker", glm::vec3(-3.0f, 0.0f, 0.0f));
    Standing(walker);
    Body& body = walker.AddComponent<Body>();
    body.FreezeRotation(true);
    body.useGravity = false;
    body.Velocity(glm::vec3(3.0f, 0.0f, 0.0f));
    // At 3 units per second the walker is at x = -1.5 now, with its front at -1.1. It reaches x =
    // 0.3 after the next 0.6 s and 3.3 after the last second, so the three checks see it before,
    // in and past the zone.
    scene.StepFor(0.5f);
    EXPECT_TRUE(log.events.empty());
    scene.StepFor(0.6f);  // the capsule's top now runs through the zone
    EXPECT_EQ(log.events, (std::vector<std::string>{"Entered:Walker"}));
    scene.StepFor(1.0f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"Entered:Walker", "Left:Walker"}));
}

TEST(OffsetCollider, CollisionReportsTheColliderAndPointOfTheRaisedShape) {
    PhysicsScene scene;
    SceneObject& beam = scene.Object("Beam", glm::vec3(0.0f, 2.5f, 0.0f));
    scene.Box(beam, glm::vec3(4.0f, 1.0f, 4.0f));
    // The head starts at y = 1.5 and the beam's underside is at 2. Rising at 2 units per second,
    // the head meets it after 0.25 s, when the origin at the feet is at about y = 0.
    SceneObject& jumper = scene.Object("Jumper", glm::vec3(0.0f, -0.5f, 0.0f));
    Standing(jumper);
    Body& body = jumper.AddComponent<Body>();
    body.FreezeRotation(true);
    body.useGravity = false;
    body.Velocity(glm::vec3(0.0f, 2.0f, 0.0f));
    ContactLog& log = scene.Log(jumper);
    scene.StepFor(0.5f);
    ASSERT_EQ(log.collisions.size(), 1u);
    const Collision& hit = log.collisions.front();
    EXPECT_EQ(&hit.Other(), beam.GetComponent<Collider>());
    EXPECT_NEAR(hit.point.y, 2.0f, 0.1f);  // the head, not the feet
    // The normal points down, from the beam towards the jumper that holds this log.
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(jumper.GetTransform().Position().y, 0.0f, 0.1f);
}

TEST(OffsetCollider, MovedCentreMovesTheShape) {
    PhysicsScene scene;
    SceneObject& crate = scene.Object("Crate", glm::vec3(0.0f));
    Collider& collider = scene.Box(crate, glm::vec3(1.0f));
    Body& body = crate.AddComponent<Body>();
    body.FreezeRotation(true);
    body.useGravity = false;
    scene.Steps(1);
    ASSERT_TRUE(TopAt(0.0f, 0.0f).has_value());
    // The centre is a plain field, and the next step has to notice the new value. The shape moves
    // by 3 while the transform stays.
    collider.centre = glm::vec3(3.0f, 0.0f, 0.0f);
    scene.Steps(1);
    EXPECT_FALSE(TopAt(0.0f, 0.0f).has_value());
    EXPECT_TRUE(TopAt(3.0f, 0.0f).has_value());
    EXPECT_NEAR(glm::length(crate.GetTransform().Position()), 0.0f, 1e-6f);
}

TEST(OffsetCollider, SecondColliderJoinsAndLeavingOneKeepsTheOther) {
    PhysicsScene scene;
    SceneObject& cart = scene.Object("Cart", glm::vec3(0.0f));
    scene.Box(cart, glm::vec3(1.0f));
    Body& body = cart.AddComponent<Body>();
    body.useGravity = false;
    scene.Steps(1);
    Collider& far = cart.AddComponent<Collider>();
    far.SetSphere(0.5f, glm::vec3(4.0f, 0.0f, 0.0f));
    scene.Steps(1);
    EXPECT_TRUE(TopAt(0.0f, 0.0f).has_value());
    EXPECT_TRUE(TopAt(4.0f, 0.0f).has_value());
    // The lookup returns the box, which was added first; the sphere at x = 4 must survive its
    // removal.
    scene.World().Destroy(*cart.GetComponent<Collider>());
    scene.Steps(1);
    EXPECT_FALSE(TopAt(0.0f, 0.0f).has_value());
    EXPECT_TRUE(TopAt(4.0f, 0.0f).has_value());
    scene.World().Destroy(far);
    scene.Steps(1);
    EXPECT_FALSE(TopAt(4.0f, 0.0f).has_value());
    // A body that has lost its last collider still belongs to the simulation.
    EXPECT_TRUE(body.InSimulation());
}

TEST(OffsetCollider, KinematicBodyWithOffsetPushesAtItsShape) {
    PhysicsScene scene;
    SceneObject& pusher = scene.Object("Pusher", glm::vec3(-2.0f, -1.0f, 0.0f));
    // The offset cancels the object's height of -1, so the box is level with the ball although the
    // pusher's origin is one unit lower.
    pusher.AddComponent<Collider>().SetBox(glm::vec3(1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    Body& kinematic = pusher.AddComponent<Body>();
    kinematic.isKinematic = true;
    SceneObject& ball = scene.Object("Ball", glm::vec3(0.0f));
    scene.Sphere(ball, 0.5f);
    ball.AddComponent<Body>().useGravity = false;
    for (int i = 0; i < 50; ++i) {
        // Each step moves 0.04 in 0.02 s, a speed of 2. Fifty steps cover 2 units and bring the
        // box to x = 0, its front face to 0.5 and the ball of radius 0.5 to about x = 1.
        kinematic.MovePosition(pusher.GetTransform().Position() + glm::vec3(0.04f, 0.0f, 0.0f));
        scene.Steps(1);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(pusher.GetTransform().Position().y, -1.0f, 1e-6f);
    EXPECT_NEAR(kinematic.Velocity().x, 2.0f, 0.01f);
    EXPECT_GT(ball.GetTransform().Position().x, 0.9f);
    ASSERT_TRUE(TopAt(0.0f, 0.0f).has_value());
    EXPECT_NEAR(*TopAt(0.0f, 0.0f), 0.5f, 1e-3f);  // the box's top, under the pushed ball
}

}  // namespace
