/*
 * Checks what happens to the remaining contact events when a handler changes the scene in the
 * middle of their delivery. A zone and two balls each carry a ContactLog; BringIn moves both balls
 * into the zone and runs one step, so their enter events fall into the same step. The tests set a
 * handler first, call BringIn, and then compare the logs, often after more steps to show that no
 * late event follows.
 */
#include "physics_fixture.h"

namespace {

using namespace Engine;
using PhysicsTesting::ContactLog;
using PhysicsTesting::PhysicsScene;

/// Two spheres in one trigger zone: the zone (lowest serial) hears of them first.
class DeliveryTest : public ::testing::Test {
protected:
    // The balls start at x = 10, well outside the zone, which reaches 2 units from the origin. No
    // step runs here, so a test can still install its handlers before the first contact.
    DeliveryTest() {
        zone = &scene.Object("Zone", glm::vec3(0.0f));
        scene.Box(*zone, glm::vec3(4.0f), true);
        zoneLog = &scene.Log(*zone);
        for (const char* name : {"A", "B"}) {
            SceneObject& ball = scene.Object(name, glm::vec3(10.0f, 0.0f, 0.0f));
            scene.Sphere(ball, 0.3f);
            ball.AddComponent<Body>().useGravity = false;
            logs.push_back(&scene.Log(ball));
            balls.push_back(&ball);
        }
    }
    // Both balls land inside the zone, at x = -1 and x = 1, before the single step, so neither
    // enters earlier than the other.
    void BringIn() {
        balls[0]->GetTransform().Position(glm::vec3(-1.0f, 0.0f, 0.0f));
        balls[1]->GetTransform().Position(glm::vec3(1.0f, 0.0f, 0.0f));
        scene.Steps(1);
    }

    PhysicsScene scene;
    SceneObject* zone = nullptr;
    ContactLog* zoneLog = nullptr;
    std::vector<SceneObject*> balls;
    std::vector<ContactLog*> logs;
};

TEST_F(DeliveryTest, DeactivatingTheOtherInsideEnterStopsItsEvents) {
    // The log writes its entry before it calls the action, so the zone still lists each ball. By
    // the time the balls' own turn comes they are inactive and hear nothing.
    zoneLog->onEntered = [](ContactLog&, Collider& other) { other.Object().SetActive(false); };
    BringIn();
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"Entered:A", "Entered:B"}));
    EXPECT_TRUE(logs[0]->events.empty());
    EXPECT_TRUE(logs[1]->events.empty());
    EXPECT_FALSE(balls[0]->ActiveSelf());
    scene.Steps(3);
    EXPECT_EQ(zoneLog->events.size(), 2u);  // no leave for deactivated visitors
}

TEST_F(DeliveryTest, DeactivatingItselfInsideEnterEndsItsDelivery) {
    // The first event switches the zone off, so its event for B is dropped.
    zoneLog->onEntered = [](ContactLog& self, Collider&) { self.Object().SetActive(false); };
    BringIn();
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"Entered:A"}));
    // The visitors were not deactivated, so they still hear of the zone they touched.
    EXPECT_EQ(logs[0]->events, (std::vector<std::string>{"Entered:Zone"}));
    EXPECT_EQ(logs[1]->events, (std::vector<std::string>{"Entered:Zone"}));
    scene.Steps(2);
    EXPECT_EQ(logs[0]->events.size(), 1u);
}

TEST_F(DeliveryTest, ComponentDestroyingItselfInsideEnter) {
    // Only the log component goes; ball A and its collider stay, which is why the zone later gets
    // Left:A. The pointer logs[0] must not be used after BringIn, so the test asks the ball for
    // the component instead.
    logs[0]->onEntered = [](ContactLog& self, Collider&) { self.World().Destroy(self); };
    BringIn();
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"Entered:A", "Entered:B"}));
    EXPECT_FALSE(Ref<ContactLog>(*logs[1]) == nullptr);
    for (SceneObject* ball : balls)
        ball->GetTransform().Position(glm::vec3(10.0f, 0.0f, 0.0f));
    scene.Steps(2);
    EXPECT_EQ(balls[0]->GetComponent<ContactLog>(), nullptr);
    EXPECT_EQ(zoneLog->events,
              (std::vector<std::string>{"Entered:A", "Entered:B", "Left:A", "Left:B"}));
}

TEST_F(DeliveryTest, ColliderDestroyedInsideEnterGetsNoExit) {
    // Here the whole visitor goes, collider included. The zone's collider is the one left, and no
    // touching pair may outlive the destroyed side.
    zoneLog->onEntered = [](ContactLog&, Collider& other) {
        other.World().Destroy(other.Object());
    };
    BringIn();
    scene.Steps(2);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"Entered:A", "Entered:B"}));
    EXPECT_EQ(scene.physics.ColliderCount(), 1u);
    EXPECT_EQ(scene.physics.TouchingPairCount(), 0u);
}

class Thrower : public Component {
public:
    void OnTriggerEntered(Collider&) override { throw std::runtime_error("bad pickup data"); }
};

TEST_F(DeliveryTest, ExceptionInAHandlerEndsThatCallOnly) {
    // The zone now has two components listening. The exception from this one must reach neither
    // the zone's log nor the balls, and its text ends up in the error log.
    zone->AddComponent<Thrower>();
    BringIn();
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"Entered:A", "Entered:B"}));
    EXPECT_EQ(logs[1]->events, (std::vector<std::string>{"Entered:Zone"}));
    EXPECT_TRUE(scene.test.log.Contains(LogLevel::Error, "bad pickup data"));
}

TEST_F(DeliveryTest, DisabledComponentsStillHearOfContacts) {
    // Disabling a component does not cut it off from contact events, unlike deactivating its
    // object.
    logs[0]->SetEnabled(false);
    BringIn();
    EXPECT_EQ(logs[0]->events, (std::vector<std::string>{"Entered:Zone"}));
}

}  // namespace
