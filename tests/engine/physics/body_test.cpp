/*
 * Runs small physics scenes for a fixed simulated time and compares the resulting poses,
 * velocities and contact events with values worked out by hand. Tests build a fresh PhysicsScene,
 * give objects a collider and, where they should move, a Body, and finish the setup before
 * stepping. Results are read from the object's transform, so they also cover the write-back from
 * the simulation. The step is 0.02 s, so StepFor(1.0f) is 50 steps. Exact comparisons are kept for
 * things that must not move at all and for repeated runs.
 */
#include <cmath>

#include "physics_fixture.h"

namespace {

using namespace Engine;
using PhysicsTesting::ContactLog;
using PhysicsTesting::PhysicsScene;

TEST(Body, FallingSphereLandsOnceAndRests) {
    PhysicsScene scene;
    SceneObject& ground = scene.Ground();
    ContactLog& groundLog = scene.Log(ground);
    SceneObject& ball = scene.Object("Ball", glm::vec3(0.0f, 3.0f, 0.0f));
    scene.Sphere(ball, 0.5f);
    Body& body = ball.AddComponent<Body>();
    ContactLog& ballLog = scene.Log(ball);

    scene.StepFor(0.3f);
    EXPECT_LT(ball.GetTransform().Position().y, 2.7f);  // written back while falling
    EXPECT_LT(body.Velocity().y, -1.0f);
    scene.StepFor(3.0f);

    // One entry after more than three seconds: resting on the ground must not begin the contact
    // again on later steps.
    EXPECT_EQ(ballLog.events, (std::vector<std::string>{"Began:Ground"}));
    EXPECT_EQ(groundLog.events, (std::vector<std::string>{"Began:Ball"}));
    // The ground's top face is at y = 0, so a resting sphere's centre sits one radius above it.
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(body.Velocity()), 0.0f, 0.05f);
    ASSERT_EQ(ballLog.collisions.size(), 1u);
    const Collision& hit = ballLog.collisions.front();
    EXPECT_EQ(&hit.Other(), ground.GetComponent<Collider>());
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
    EXPECT_LT(hit.relativeVelocity.y, -1.0f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.15f);  // the landing step sinks in a little
}

TEST(Body, ChildBodyWritesItsWorldPoseBack) {
    PhysicsScene scene;
    scene.Ground();
    SceneObject& holder = scene.Object("Holder", glm::vec3(5.0f, 1.0f, 0.0f));
    SceneObject& ball = scene.test.Create("Ball", &holder);
    // Local (-5, 2, 0) under a holder at (5, 1, 0) is world (0, 3, 0), straight above the ground's
    // centre.
    ball.GetTransform().LocalPosition(glm::vec3(-5.0f, 2.0f, 0.0f));
    scene.Sphere(ball, 0.5f);
    ball.AddComponent<Body>();
    scene.StepFor(3.0f);
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
    // Resting at world height 0.5 under a holder at height 1 is a local height of 0.5 - 1 = -0.5.
    EXPECT_NEAR(ball.GetTransform().LocalPosition().y, -0.5f, 0.02f);
    EXPECT_EQ(holder.GetTransform().Position(), glm::vec3(5.0f, 1.0f, 0.0f));
}

TEST(Body, FrozenRotationDoesNotTurn) {
    // A box dropped on its edge tips over unless its rotation is frozen.
    for (bool frozen : {false, true}) {
        PhysicsScene scene;
        scene.Ground();
        SceneObject& crate = scene.Object("Crate", glm::vec3(0.0f, 2.0f, 0.0f));
        crate.GetTransform().Rotation(EulerDegrees(0.0f, 0.0f, 30.0f));
        // Read back after setting, so the exact comparison below uses the value the transform
        // really holds.
        const glm::quat tilted = crate.GetTransform().Rotation();
        scene.Box(crate, glm::vec3(1.0f));
        Body& body = crate.AddComponent<Body>();
        body.FreezeRotation(frozen);
        // The starting spin gives the frozen box something to resist besides the landing on its
        // edge.
        body.AngularVelocity(glm::vec3(0.0f, 0.0f, 3.0f));
        scene.StepFor(2.0f);
        // The angle of the rotation that leads from the starting pose to the final one, in
        // radians.
        const float turned = glm::angle(glm::inverse(tilted) * crate.GetTransform().Rotation());
        if (frozen)
            EXPECT_EQ(crate.GetTransform().Rotation(), tilted);
        else
            EXPECT_GT(turned, 0.1f);
    }
}

// A ball sunk into the ground is pushed out upwards, falls under gravity and flies as its
// velocity says, unless it is frozen along the height: then only its sideways motion is left.
TEST(Body, FrozenPositionKeepsTheBodyOnItsAxisWhateverPushesIt) {
    for (bool frozen : {false, true}) {
        PhysicsScene scene;
        scene.Ground();
        // A centre at 0.1 with radius 0.5 sinks the ball 0.4 into the ground.
        SceneObject& ball = scene.Object("Ball", glm::vec3(0.0f, 0.1f, 0.0f));
        scene.Sphere(ball, 0.5f);
        Body& body = ball.AddComponent<Body>();
        body.frozenPosition.y = frozen;
        body.Velocity(glm::vec3(2.0f, 3.0f, 0.0f));
        scene.Steps(5);
        const glm::vec3 at = ball.GetTransform().Position();
        // Five steps of 0.02 s at speed 2 carry the ball about 0.2 sideways, well past the bound.
        EXPECT_GT(at.x, 0.1f) << "frozen " << frozen;
        if (frozen) {
            // Exact on purpose: neither the push out of the ground, gravity nor the starting
            // velocity may leak into the frozen axis.
            EXPECT_EQ(at.y, 0.1f);
            EXPECT_EQ(body.Velocity().y, 0.0f);
        } else {
            EXPECT_GT(at.y, 0.3f);
        }
    }
}

TEST(Body, GravityCanBeOffPerBodyAndChangedPerWorld) {
    PhysicsScene scene;
    SceneObject& floating = scene.Object("Floating", glm::vec3(0.0f, 5.0f, 0.0f));
    scene.Sphere(floating, 0.5f);
    floating.AddComponent<Body>().useGravity = false;
    SceneObject& rising = scene.Object("Rising", glm::vec3(10.0f, 5.0f, 0.0f));
    scene.Sphere(rising, 0.5f);
    rising.AddComponent<Body>();
    scene.physics.Gravity(glm::vec3(0.0f, 2.0f, 0.0f));
    scene.StepFor(1.0f);
    EXPECT_EQ(floating.GetTransform().Position(), glm::vec3(0.0f, 5.0f, 0.0f));
    // From rest under an upward pull of 2 for one second: 5 + 0.5 * 2 * 1 * 1 = 6. The tolerance
    // leaves room for integrating in steps.
    EXPECT_NEAR(rising.GetTransform().Position().y, 6.0f, 0.1f);
}

TEST(Body, DragSlowsTheBodyDown) {
    PhysicsScene scene;
    SceneObject& puck = scene.Object("Puck", glm::vec3(0.0f));
    scene.Sphere(puck, 0.5f);
    Body& body = puck.AddComponent<Body>();
    body.useGravity = false;
    body.drag = 1.0f;
    body.Velocity(glm::vec3(4.0f, 0.0f, 0.0f));
    scene.StepFor(1.0f);
    // Drag is an exponential decay: after one second at drag 1 the speed is 4 / e, about 1.47.
    EXPECT_NEAR(body.Velocity().x, 4.0f * std::exp(-1.0f), 0.05f);
}

TEST(Body, KinematicBodyPushesADynamicOne) {
    PhysicsScene scene;
    SceneObject& pusher = scene.Object("Pusher", glm::vec3(-2.0f, 0.0f, 0.0f));
    scene.Box(pusher, glm::vec3(1.0f));
    Body& kinematic = pusher.AddComponent<Body>();
    kinematic.isKinematic = true;
    SceneObject& ball = scene.Object("Ball", glm::vec3(0.0f));
    scene.Sphere(ball, 0.5f);
    ball.AddComponent<Body>().useGravity = false;
    ContactLog& log = scene.Log(ball);
    for (int i = 0; i < 50; ++i) {
        // Each target is measured from the pose the previous step wrote back, so 50 moves of 0.04
        // cover 2 units, from x = -2 to 0.
        kinematic.MovePosition(pusher.GetTransform().Position() + glm::vec3(0.04f, 0.0f, 0.0f));
        scene.Steps(1);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 0.0f, 1e-4f);
    // 0.04 units in a step of 0.02 s is a speed of 2.
    EXPECT_NEAR(kinematic.Velocity().x, 2.0f, 0.01f);  // derived from the movement
    // The pusher ends at x = 0 with its front face at 0.5; a ball of radius 0.5 touching it has
    // its centre at about 1.
    EXPECT_GT(ball.GetTransform().Position().x, 0.9f);
    EXPECT_EQ(log.Count("Began:Pusher"), 1);
}

TEST(Body, BadMassStillSimulates) {
    PhysicsScene scene;
    SceneObject& ball = scene.Object("Ball", glm::vec3(0.0f, 2.0f, 0.0f));
    scene.Sphere(ball, 0.5f);
    ball.AddComponent<Body>().mass = -3.0f;
    scene.StepFor(0.5f);
    EXPECT_LT(ball.GetTransform().Position().y, 1.0f);
}

// Drops six tilted, slightly offset crates in a scene of its own and returns where they end up.
// Positions are copied out because the crates die with the scene.
std::vector<glm::vec3> RunPile() {
    PhysicsScene scene;
    scene.Ground();
    std::vector<SceneObject*> crates;
    for (int i = 0; i < 6; ++i) {
        SceneObject& crate = scene.Object("Crate", glm::vec3(0.1f * i, 1.0f + 1.1f * i, 0.05f * i));
        crate.GetTransform().Rotation(EulerDegrees(10.0f * i, 5.0f * i, 0.0f));
        scene.Box(crate, glm::vec3(1.0f));
        crate.AddComponent<Body>();
        crates.push_back(&crate);
    }
    scene.StepFor(3.0f);
    std::vector<glm::vec3> positions;
    for (SceneObject* crate : crates)
        positions.push_back(crate->GetTransform().Position());
    return positions;
}

TEST(Body, SameRunTwiceGivesTheSamePositions) {
    // Compared without tolerance: the contacts between crates would magnify even a tiny difference
    // in order or rounding between the runs.
    EXPECT_EQ(RunPile(), RunPile());
}

}  // namespace
