#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/joystick.h"
#include "engine/physics/collider.h"
#include "game/characters/input_drag_direction.h"
#include "tests/game/characters/character_rig.h"

namespace Game {
namespace {

using CharacterTests::CharacterRig;

// Stands in for the targeting component with no enemy in reach: the character faces where it
// runs.
class FaceMotion : public Engine::Component {
public:
    void OnUpdate() override {
        Characters& c = *Object().GetComponent<Characters>();
        c.facingTarget = c.dir;
    }
};

// A walled 10 x 10 arena with a floor, a joystick on a 540 x 960 screen and a player built as
// the game scene builds it, moved by a finger on the screen.
class CharacterArenaTest : public ::testing::Test {
protected:
    void SetUp() override {
        Wall({0, -0.5f, 0}, {12, 1, 12});
        Wall({5.5f, 1, 0}, {1, 2, 12});
        Wall({-5.5f, 1, 0}, {1, 2, 12});
        Wall({0, 1, 5.5f}, {12, 2, 1});
        Wall({0, 1, -5.5f}, {12, 2, 1});
        joystick = &rig.world.Create("Joystick").AddComponent<Engine::Joystick>();
        BuildPlayer();
    }

    void Wall(glm::vec3 centre, glm::vec3 size) {
        Engine::SceneObject& wall = rig.world.Create("Wall");
        wall.GetTransform().Position(centre);
        wall.AddComponent<Engine::Collider>().SetBox(size);
    }

    void BuildPlayer() {
        player = &rig.world.Create("Player");
        player->SetActive(false);
        player->GetTransform().Position({0, 0.05f, 0});
        body = &player->AddComponent<Engine::Body>();
        body->FreezeRotation(true);
        player->AddComponent<Engine::Collider>().SetCapsule(0.3f, 1.8f, {0, 0.9f, 0});
        player->AddComponent<InputDragDirection>().joystick = Engine::Ref(*joystick);
        character = &player->AddComponent<Characters>();
        player->AddComponent<FaceMotion>();
        animator = &player->AddComponent<Engine::Animator>(rig.controller);
        player->AddComponent<StateAnimation>().animator = Engine::Ref(*animator);
        player->SetActive(true);
    }

    // Holds the finger at `pixel` for `seconds` of 50 frames a second.
    void Finger(glm::vec2 pixel, bool held, float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f) {
            input.NextFrame();
            input.pointer.position = pixel;
            input.pointer.buttons[0].held = held;
            Engine::Input::Of(rig.world.World()).Feed(input);
            rig.world.Step(1, 0.02f);
        }
    }

    glm::vec3 Position() const { return player->GetTransform().Position(); }
    float Heading() const {
        const glm::vec3 f = player->GetTransform().Forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    std::string Playing() const { return animator->GetCurrentStateName(); }

    CharacterRig rig;
    Engine::InputState input;
    Engine::Joystick* joystick = nullptr;
    Engine::SceneObject* player = nullptr;
    Engine::Body* body = nullptr;
    Characters* character = nullptr;
    Engine::Animator* animator = nullptr;
};

TEST_F(CharacterArenaTest, RunsWhereTheStickPointsTurnsToItStopsAtTheWallAndIdles) {
    const glm::vec2 centre(270, 200);
    Finger(centre, true, 0.1f);
    EXPECT_EQ(Playing(), "idle") << "a stick held still is inside its dead zone";
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);

    // Half a push to the right: half speed, a slower run cycle, and a turn towards +x that a
    // half-length facing makes only part of the way each step.
    Finger(centre + glm::vec2(55, 0), true, 1.0f);
    EXPECT_EQ(Playing(), "run");
    EXPECT_FLOAT_EQ(animator->Speed(), 0.5f);
    EXPECT_NEAR(character->velocity.x, 1.0f, 0.02f);
    EXPECT_GT(Position().x, 0.6f);
    EXPECT_GT(Heading(), 60.0f);
    EXPECT_LT(Heading(), 90.0f);

    // A full push up the screen runs into the far wall (its face at z = 5) and stays there.
    const float startX = Position().x;
    Finger(centre + glm::vec2(0, 150), true, 4.0f);
    EXPECT_EQ(Playing(), "run");
    EXPECT_FLOAT_EQ(animator->Speed(), 1.0f);
    EXPECT_NEAR(Heading(), 0.0f, 1.0f);
    EXPECT_GT(Position().z, 4.5f);
    EXPECT_LT(Position().z, 4.75f) << "the wall holds it";
    EXPECT_NEAR(Position().x, startX, 0.25f) << "only the smoothing rounds the corner";
    EXPECT_NEAR(Position().y, 0.0f, 0.05f) << "it stays on the floor";

    // Letting go: the character coasts to a stop and the animation idles.
    Finger(centre + glm::vec2(0, 150), false, 0.02f);
    Finger(centre, false, 2.0f);
    const glm::vec3 stopped = Position();
    EXPECT_EQ(character->state, Characters::State::IDLE);
    EXPECT_EQ(Playing(), "idle");
    EXPECT_FLOAT_EQ(animator->Speed(), 1.0f);
    EXPECT_LT(glm::length(body->Velocity()), 0.05f);
    Finger(centre, false, 0.5f);
    EXPECT_LT(glm::distance(Position(), stopped), 0.01f);

    // Back down the arena: it turns round and runs the other way.
    Finger(centre, true, 0.02f);
    Finger(centre + glm::vec2(0, -100), true, 1.5f);
    EXPECT_NEAR(std::abs(Heading()), 180.0f, 1.0f);
    EXPECT_LT(Position().z, stopped.z - 1.5f);
    EXPECT_EQ(Playing(), "run");
}

}  // namespace
}  // namespace Game
