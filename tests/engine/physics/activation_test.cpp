/*
 * Checks how the simulation follows objects that are switched off and on, destroyed, put on layers
 * that ignore each other or made children of a body. Each test builds its own PhysicsScene,
 * advances it by steps or seconds, and then compares body and collider counts, ray casts,
 * positions or the events gathered by a ContactLog.
 */
#include "physics_fixture.h"

namespace {

using namespace Engine;
using PhysicsTesting::ContactLog;
using PhysicsTesting::PhysicsScene;

TEST(Activation, DeactivatedBodyLeavesAndComesBackWhereItsTransformIs) {
    PhysicsScene scene;
    SceneObject& ball = scene.Object("Ball", glm::vec3(0.0f, 10.0f, 0.0f));
    scene.Sphere(ball, 0.5f);
    Body& body = ball.AddComponent<Body>();
    scene.StepFor(0.2f);
    EXPECT_EQ(scene.physics.BodyCount(), 1u);

    ball.SetActive(false);
    // The counts drop as soon as the object is deactivated, before another step runs.
    EXPECT_EQ(scene.physics.BodyCount(), 0u);
    EXPECT_EQ(scene.physics.ColliderCount(), 0u);
    EXPECT_FALSE(body.InSimulation());
    const glm::vec3 frozenAt = ball.GetTransform().Position();
    scene.StepFor(0.5f);
    EXPECT_EQ(ball.GetTransform().Position(), frozenAt);
    // The ray passes straight through the place where the ball was frozen.
    EXPECT_FALSE(Physics::RayCast(glm::vec3(0.0f, 20.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f)));

    // Moved while out of the simulation. On its return the body must start from here and not from
    // where it left, and one step of gravity already takes it below 3.
    ball.GetTransform().Position(glm::vec3(4.0f, 3.0f, 0.0f));
    ball.SetActive(true);
    scene.Steps(1);
    EXPECT_EQ(scene.physics.BodyCount(), 1u);
    EXPECT_NEAR(ball.GetTransform().Position().x, 4.0f, 1e-5f);
    EXPECT_LT(ball.GetTransform().Position().y, 3.0f);
    EXPECT_TRUE(Physics::RayCast(glm::vec3(4.0f, 20.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f)));
}

TEST(Activation, DeactivatedBodyFiresNoTrigger) {
    PhysicsScene scene;
    SceneObject& zone = scene.Object("Zone", glm::vec3(0.0f, 2.0f, 0.0f));
    scene.Box(zone, glm::vec3(4.0f, 1.0f, 4.0f), true);
    ContactLog& zoneLog = scene.Log(zone);
    SceneObject& ball = scene.Object("Ball", glm::vec3(0.0f, 2.0f, 0.0f));
    scene.Sphere(ball, 0.3f);
    // Without gravity the ball stays in the middle of the zone, so only its activation can cause
    // an event.
    ball.AddComponent<Body>().useGravity = false;
    ball.SetActive(false);
    scene.StepFor(0.5f);
    EXPECT_TRUE(zoneLog.events.empty());
    ball.SetActive(true);
    scene.Steps(1);
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"Entered:Ball"}));
}

TEST(Activation, LeavingWhileTouchingSendsNoExitAndReturningEntersAgain) {
    PhysicsScene scene;
    SceneObject& zone = scene.Object("Zone", glm::vec3(0.0f));
    scene.Box(zone, glm::vec3(2.0f), true);
    ContactLog& zoneLog = scene.Log(zone);
    SceneObject& ball = scene.Object("Ball", glm::vec3(0.0f));
    scene.Sphere(ball, 0.3f);
    ball.AddComponent<Body>().useGravity = false;
    ContactLog& ballLog = scene.Log(ball);
    scene.Steps(2);
    ball.SetActive(false);
    scene.Steps(2);
    // There is no exit event for a partner that was deactivated. The pair is simply forgotten,
    // which is why the return counts as a new entry for both sides.
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"Entered:Ball"}));
    EXPECT_EQ(scene.physics.TouchingPairCount(), 0u);
    ball.SetActive(true);
    scene.Steps(2);
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"Entered:Ball", "Entered:Ball"}));
    EXPECT_EQ(ballLog.events, (std::vector<std::string>{"Entered:Zone", "Entered:Zone"}));
}

TEST(Activation, DestroyedColliderIsRemoved) {
    PhysicsScene scene;
    scene.Ground();
    SceneObject& crate = scene.Object("Crate", glm::vec3(0.0f, 0.5f, 0.0f));
    scene.Box(crate, glm::vec3(1.0f));
    ContactLog& groundLog = scene.Log(*scene.test.Scene().Find("Ground"));
    crate.AddComponent<Body>();
    scene.Steps(5);
    ASSERT_EQ(groundLog.events, (std::vector<std::string>{"Began:Crate"}));
    scene.World().Destroy(crate);
    scene.Steps(5);
    EXPECT_EQ(scene.physics.BodyCount(), 0u);
    EXPECT_EQ(scene.physics.ColliderCount(), 1u);
    EXPECT_EQ(groundLog.events, (std::vector<std::string>{"Began:Crate"}));
    // The ray reaches down to 5 - 4.4 = 0.6. The crate's top at 1 would be hit, while the ground
    // at 0 is out of reach.
    EXPECT_FALSE(Physics::RayCast(glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 4.4f));
}

TEST(Activation, IgnoredLayersPassThroughEachOther) {
    PhysicsScene scene;
    scene.Ground(4);
    SceneObject& ball = scene.Object("Ball", glm::vec3(0.0f, 1.0f, 0.0f), 7);
    scene.Sphere(ball, 0.5f);
    ball.AddComponent<Body>();
    Physics::IgnoreLayerCollision(7, 4);
    scene.StepFor(1.0f);
    EXPECT_LT(ball.GetTransform().Position().y, -1.0f);

    // The layers are named in the other order than above, and the setting still applies to the
    // same pair.
    Physics::IgnoreLayerCollision(4, 7, false);
    ball.GetTransform().Position(glm::vec3(0.0f, 1.0f, 0.0f));
    // The ball is still falling fast from the first part, so its speed is cleared along with its
    // position.
    ball.GetComponent<Body>()->Velocity(glm::vec3(0.0f));
    scene.StepFor(2.0f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST(Activation, CollidersOnChildObjectsMoveWithTheBody) {
    PhysicsScene scene;
    scene.Ground();
    SceneObject& cart = scene.Object("Cart", glm::vec3(0.0f, 3.0f, 0.0f));
    // Both wheels lie on one line along x, so the cart could tip over them if it were free to
    // turn.
    cart.AddComponent<Body>().FreezeRotation(true);
    for (float x : {-1.0f, 1.0f}) {
        SceneObject& wheel = scene.test.Create("Wheel", &cart);
        wheel.GetTransform().LocalPosition(glm::vec3(x, -0.5f, 0.0f));
        scene.Sphere(wheel, 0.25f);
    }
    scene.StepFor(3.0f);
    // The wheels have no body of their own and carry the cart: it rests 0.5 + 0.25 = 0.75 above
    // the ground.
    EXPECT_NEAR(cart.GetTransform().Position().y, 0.75f, 0.02f);
}

}  // namespace
