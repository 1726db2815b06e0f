/*
 * Checks that a component on a zone object relays its start, trigger and collision hooks as
 * events. Each event gets a listener that appends a name to one list, so the tests compare what
 * was raised and in which order. A ball is placed in and out of the zone, with physics steps after
 * each move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "support/test_world.h"
#include "toolkit/corvane_events/scene_callbacks.h"

namespace Corvane::Events {
namespace {

// Serves as both frame length and fixed physics step, so the two advance together.
constexpr float kStep = 0.02f;

class SceneCallbacksTest : public ::testing::Test {
protected:
    SceneCallbacksTest() {
        world.World().AddSystem<Engine::PhysicsWorld>();
        world.World().Time().FixedDeltaTime(kStep);
        Engine::SceneObject& zone = world.Create("Zone");
        zone.AddComponent<Engine::Collider>().SetBox(glm::vec3(2.0f));
        callbacks = &zone.AddComponent<SceneCallbacks>();
        Listen(callbacks->onStart, "start");
        Listen(callbacks->onTriggerEnter, "triggerEnter");
        Listen(callbacks->onTriggerExit, "triggerExit");
        Listen(callbacks->onCollisionEnter, "collisionEnter");
        Listen(callbacks->onCollisionExit, "collisionExit");
        ball = &world.Create("Ball");
        ball->GetTransform().Position(glm::vec3(10.0f, 0.0f, 0.0f));
        ball->AddComponent<Engine::Collider>().SetSphere(0.3f);
        // Without gravity the ball stays where a test puts it.
        ball->AddComponent<Engine::Body>().useGravity = false;
    }

    void Listen(Engine::Event& event, std::string name) {
        // The name is captured by value because the listener outlives this call.
        event.AddPersistentListener([this, name] { raised.push_back(name); });
    }
    void MoveBall(float x) {
        ball->GetTransform().Position(glm::vec3(x, 0.0f, 0.0f));
        world.Step(2, kStep);
    }
    void MakeZoneATrigger() {
        world.Scene().Find("Zone")->GetComponent<Engine::Collider>()->isTrigger = true;
    }

    TestSupport::TestWorld world;
    SceneCallbacks* callbacks = nullptr;
    Engine::SceneObject* ball = nullptr;
    std::vector<std::string> raised;
};

TEST_F(SceneCallbacksTest, RaisesOnStartOnceBeforeTheFirstFrame) {
    // Adding the component to a started scene must not raise onStart by itself; that waits for the
    // first step.
    EXPECT_TRUE(raised.empty());
    world.Step(3, kStep);
    EXPECT_EQ(raised, (std::vector<std::string>{"start"}));
}

TEST_F(SceneCallbacksTest, RelaysTriggerEnterAndExit) {
    MakeZoneATrigger();
    world.Step(1, kStep);
    // Drops the "start" entry raised by the step above.
    raised.clear();
    MoveBall(0.0f);
    MoveBall(10.0f);
    EXPECT_EQ(raised, (std::vector<std::string>{"triggerEnter", "triggerExit"}));
}

TEST_F(SceneCallbacksTest, RelaysCollisionBeginAndEnd) {
    world.Step(1, kStep);
    raised.clear();
    // With its radius of 0.3 the ball spans 0.9 to 1.5 here, so it reaches into the side of the
    // solid box.
    MoveBall(1.2f);
    MoveBall(10.0f);
    ASSERT_FALSE(raised.empty());
    // Only the first and last entries are fixed, so further contacts beginning and ending in
    // between do not fail the test.
    EXPECT_EQ(raised.front(), "collisionEnter");
    EXPECT_EQ(raised.back(), "collisionExit");
}

}  // namespace
}  // namespace Corvane::Events
