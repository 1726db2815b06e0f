/*
 * Steps a small world and checks where an arrow points and when it is shown, reading the
 * animator's "enabled" bool and the arrow's forward direction. The target comes from the shared
 * list of chasing enemies, or from the finish when that list is empty. Three enemies, or a target
 * nearer than 8 units, hide the arrow, and a nearest enemy beyond 100 units leaves it untouched.
 * Changes to positions or to the list show up only after a step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/enemies/input_ai.h"
#include "game/indicators/direction_indicator.h"
#include "support/test_world.h"

namespace Game {
namespace {

// An arrow at the origin, a finish 20 units ahead along +z, and enemies that stand where the
// test puts them and join the shared list of chasing enemies as chasing enemies do.
class DirectionIndicatorTest : public ::testing::Test {
protected:
    DirectionIndicatorTest() {
        auto controller = std::make_shared<Engine::AnimatorController>("Arrow");
        controller->AddState("idle", std::make_shared<Engine::AnimationClip>("idle", true));
        controller->AddBool("enabled");
        Engine::SceneObject& arrow = world.Create("Arrow");
        animator = &arrow.AddComponent<Engine::Animator>(controller);
        indicator = &arrow.AddComponent<DirectionIndicator>();
        indicator->animator = Engine::Ref(*animator);
        Engine::SceneObject& goal = world.Create("Finish");
        goal.GetTransform().Position({0, 0, 20});
        indicator->finish = Engine::Ref(goal.GetTransform());
        // This step runs with no enemy listed, so a test starts with the arrow shown and turned to
        // the finish.
        world.Step(1);
    }

    // The list refers to the returned transform, so a test can move an enemy after it has joined.
    Engine::Transform& Enemy(const glm::vec3& at) {
        Engine::Transform& enemy = world.Create("Enemy").GetTransform();
        enemy.Position(at);
        InputAI::GetAiList().push_back(Engine::Ref(enemy));
        return enemy;
    }
    bool Shown() const { return animator->GetBool("enabled"); }
    glm::vec3 Heading() const { return indicator->GetTransform().Forward(); }
    // Normalizing lets a test pass a target's position as a direction, since the arrow stands at
    // the origin: (-30, 0, 0) becomes (-1, 0, 0). The argument must not be the zero vector.
    void ExpectHeading(const glm::vec3& towards) const {
        const glm::vec3 want = glm::normalize(towards);
        EXPECT_NEAR(Heading().x, want.x, 1e-4f);
        EXPECT_NEAR(Heading().y, want.y, 1e-4f);
        EXPECT_NEAR(Heading().z, want.z, 1e-4f);
    }

    TestSupport::TestWorld world;
    Engine::Animator* animator = nullptr;
    DirectionIndicator* indicator = nullptr;
};

TEST_F(DirectionIndicatorTest, WithNoEnemyLeftItPointsAtTheFinishUntilThePlayerIsNear) {
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(indicator->isEnabled);
    ExpectHeading({0, 0, 1});
    indicator->finish->Position({15, 0, 0});
    world.Step(1);
    ExpectHeading({1, 0, 0});
    // Just inside the hiding distance of 8.
    indicator->finish->Position({7.9f, 0, 0});
    world.Step(1);
    EXPECT_FALSE(Shown());
    ExpectHeading({1, 0, 0});  // hiding leaves the rotation
    indicator->finish->Position({8.0f, 0, 0});
    world.Step(1);
    EXPECT_TRUE(Shown()) << "at the threshold itself the arrow shows";
}

TEST_F(DirectionIndicatorTest, ThreeEnemiesHideTheArrowAndAKillShowsItAtTheNearerOfTwo) {
    Engine::Transform& nearer = Enemy({-30, 0, 0});
    Enemy({0, 0, -12});
    Enemy({40, 0, 0});
    world.Step(1);
    EXPECT_FALSE(Shown());
    InputAI::AiList& list = InputAI::GetAiList();
    // Removes the enemy at 12 units, the nearest of the three. Those at 30 and 40 remain, so the
    // arrow must turn to the one at 30 and not keep a target that has left the list.
    list.erase(list.begin() + 1);
    world.Step(1);
    EXPECT_TRUE(Shown());
    ExpectHeading(nearer.Position());
}

// Both stand 10 units away, so only their order in the list can decide.
TEST_F(DirectionIndicatorTest, OnEqualDistancesTheEarlierEnemyIsChosen) {
    Enemy({0, 0, -10});
    Enemy({10, 0, 0});
    world.Step(1);
    ExpectHeading({0, 0, -1});
}

TEST_F(DirectionIndicatorTest, AnEnemyBeyondAHundredUnitsLeavesTheArrowAsItWas) {
    Engine::Transform& enemy = Enemy({0, 0, -50});
    world.Step(1);
    ExpectHeading({0, 0, -1});
    enemy.Position({120, 0, 0});
    // The finish lies along +z, so a heading still at -z shows that a distant enemy does not make
    // the arrow fall back to the finish.
    world.Step(3);
    EXPECT_TRUE(Shown());
    ExpectHeading({0, 0, -1});
    // At 5 units the arrow hides. The next move then shows that distance does not bring it back
    // either.
    enemy.Position({0, 0, -5});
    world.Step(1);
    EXPECT_FALSE(Shown());
    enemy.Position({0, 0, 120});
    world.Step(3);
    EXPECT_FALSE(Shown()) << "stays hidden";
    ExpectHeading({0, 0, -1});
}

TEST_F(DirectionIndicatorTest, TheAnimatorIsToldOnlyOnAChangeOfState) {
    // Someone else turns the bool off; the arrow, still shown for itself, does not set it again.
    animator->SetBool("enabled", false);
    world.Step(2);
    EXPECT_FALSE(Shown());
    // Within 8 units isEnabled turns false, and moving the finish away turns it true again. That
    // second change is what writes the bool the test had switched off.
    indicator->finish->Position({0, 0, 1});
    world.Step(1);
    EXPECT_FALSE(indicator->isEnabled);
    indicator->finish->Position({0, 0, 20});
    world.Step(1);
    EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace Game
