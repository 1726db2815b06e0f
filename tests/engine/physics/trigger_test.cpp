/*
 * Checks that a trigger reports one entry and one exit for a visit, whether the visitor is driven
 * by kinematic moves or by velocity, or the trigger itself is moved by its Transform. Each test
 * builds a scene, attaches a ContactLog, advances simulated time and compares the whole event
 * list, so a repeated event fails as surely as a missing one.
 */
#include <tuple>

#include "physics_fixture.h"

namespace {

using namespace Engine;
using PhysicsTesting::ContactLog;
using PhysicsTesting::PhysicsScene;

enum class Drive { KINEMATIC, VELOCITY };

/// Walks its body along +x at `speed`, by kinematic moves or by setting a dynamic velocity.
class Walker : public Component {
public:
    Drive drive = Drive::KINEMATIC;
    float speed = 2.0f;

    // The kinematic branch derives its move from the step length: at speed 2 and a 0.02 s step it
    // advances 0.04 per call, so the distance covered per second is the same for each tested step.
    // The velocity branch needs no step length, as the simulation integrates it.
    void OnPhysicsStep() override {
        Body& body = *Object().GetComponent<Body>();
        if (drive == Drive::VELOCITY) {
            body.Velocity(glm::vec3(speed, 0.0f, 0.0f));
            return;
        }
        const float step = World().Time().DeltaTime();
        body.MovePosition(GetTransform().Position() + glm::vec3(speed * step, 0.0f, 0.0f));
    }
};

class WalkThroughTrigger : public ::testing::TestWithParam<std::tuple<float, Drive>> {};

TEST_P(WalkThroughTrigger, EntersOnceAndLeavesOnce) {
    const auto [step, drive] = GetParam();
    PhysicsScene scene(step);
    SceneObject& zone = scene.Object("Zone", glm::vec3(0.0f, 1.0f, 0.0f));
    scene.Box(zone, glm::vec3(1.0f, 2.0f, 1.0f), true);
    ContactLog& zoneLog = scene.Log(zone);

    SceneObject& walker = scene.Object("Walker", glm::vec3(-3.0f, 1.0f, 0.0f));
    scene.Capsule(walker, 0.3f, 1.8f);
    Body& body = walker.AddComponent<Body>();
    body.isKinematic = drive == Drive::KINEMATIC;
    body.useGravity = false;
    body.FreezeRotation(true);
    walker.AddComponent<Walker>().drive = drive;
    ContactLog& walkerLog = scene.Log(walker);

    // After 1 s the walker is at x = -1 and its leading edge at -0.7, still short of the zone's
    // face at -0.5. At 1.5 s it stands at the centre, and at 3 s it has covered 6 units and ends
    // at x = 3.
    scene.StepFor(1.0f);
    EXPECT_EQ(walkerLog.events, std::vector<std::string>{});
    scene.StepFor(0.5f);  // the capsule overlaps the zone from t = 1.1 s to t = 1.9 s
    EXPECT_EQ(walkerLog.events, (std::vector<std::string>{"Entered:Zone"}));
    scene.StepFor(1.5f);
    EXPECT_EQ(walkerLog.events, (std::vector<std::string>{"Entered:Zone", "Left:Zone"}));
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"Entered:Walker", "Left:Walker"}));
    EXPECT_NEAR(walker.GetTransform().Position().x, 3.0f, 0.05f);
    EXPECT_NEAR(walker.GetTransform().Position().y, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(StepLengths, WalkThroughTrigger,
                         ::testing::Combine(::testing::Values(0.02f, 0.01f, 1.0f / 120.0f),
                                            ::testing::Values(Drive::KINEMATIC, Drive::VELOCITY)));

TEST(Trigger, StaticTriggerSeesAStillStaticCollider) {
    // A pickup lying still and a trigger moved onto it by its Transform.
    PhysicsScene scene;
    SceneObject& pickup = scene.Object("Pickup", glm::vec3(0.0f));
    scene.Sphere(pickup, 0.3f);
    SceneObject& sensor = scene.Object("Sensor", glm::vec3(5.0f, 0.0f, 0.0f));
    scene.Sphere(sensor, 0.5f, true);
    ContactLog& log = scene.Log(sensor);
    scene.Steps(3);
    // The centres are now 0.2 apart, less than the radii's sum of 0.3 + 0.5 = 0.8, so the spheres
    // overlap. Neither object has a Body.
    sensor.GetTransform().Position(glm::vec3(0.2f, 0.0f, 0.0f));
    scene.Steps(3);
    sensor.GetTransform().Position(glm::vec3(5.0f, 0.0f, 0.0f));
    scene.Steps(3);
    EXPECT_EQ(log.events, (std::vector<std::string>{"Entered:Pickup", "Left:Pickup"}));
}

TEST(Trigger, ResidentSleepingBodyStaysInside) {
    // A body that falls asleep inside a trigger must not read as leaving it.
    PhysicsScene scene;
    scene.Ground();
    SceneObject& zone = scene.Object("Zone", glm::vec3(0.0f, 1.6f, 0.0f));
    scene.Box(zone, glm::vec3(3.0f), true);  // clear of the ground
    ContactLog& log = scene.Log(zone);
    SceneObject& crate = scene.Object("Crate", glm::vec3(0.0f, 0.5f, 0.0f));
    scene.Box(crate, glm::vec3(1.0f));
    crate.AddComponent<Body>();
    // The crate spans y from 0 to 1 and the zone from 0.1 to 3.1, so they overlap from the start
    // and a single entry is the whole expected log.
    scene.StepFor(6.0f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"Entered:Crate"}));
}

}  // namespace
