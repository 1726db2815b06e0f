/*
 * Checks how a character's state changes drive its animator. A push and a facing go into the
 * character, its physics step picks a state, and StateAnimation answers by fading to the matching
 * animator state. While the character runs or backs, the component is enabled and sets the
 * animator's speed from the push; otherwise it is disabled and the speed is 1.
 */
#include "game/characters/state_animation.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/game/characters/character_rig.h"

namespace Game {
namespace {

using CharacterTests::CharacterOptions;
using CharacterTests::CharacterParts;
using CharacterTests::CharacterRig;

class StateAnimationTest : public ::testing::Test {
protected:
    CharacterParts Build(bool isEnemy = false) {
        return rig.Build({.isEnemy = isEnemy, .withAnimation = true});
    }
    // Moves with `d` from the next physics step on (set as if sampled a frame before).
    static void Push(const CharacterParts& parts, glm::vec2 d, glm::vec3 facing) {
        parts.input->direction = d;
        parts.character->dir = glm::vec3(d.x, 0.0f, d.y);
        parts.character->facingTarget = facing;
    }

    CharacterRig rig;
};

TEST_F(StateAnimationTest, EachStateFadesToItsAnimatorStateAndRunningFollowsThePush) {
    struct Case {
        const char* name;
        bool isEnemy;
        glm::vec2 direction;
        glm::vec3 facing;
        const char* animatorState;
        bool enabled;
        float speed;
    };
    const Case cases[] = {
        {"run at a half push", false, {0, 0.5f}, {0, 0, 1}, "run", true, 0.5f},
        {"run backwards", false, {0, -0.8f}, {0, 0, 1}, "runBack", true, 0.8f},
        {"an enemy walks at speed 1", true, {0.6f, 0}, {1, 0, 0}, "walkZombi", false, 1.0f},
        {"standing still", false, {0, 0}, {0, 0, 1}, "idle", false, 1.0f},
    };
    for (const Case& c : cases) {
        const CharacterParts parts = Build(c.isEnemy);
        parts.animator->Play("idle");
        // A new character is already idle, so it has to run first; otherwise there would be no
        // change to IDLE to react to, and the case would pass on the starting values.
        if (c.direction == glm::vec2(0.0f)) {
            Push(parts, {1, 0}, c.facing);
            rig.StepPhysics(2);
        }
        Push(parts, c.direction, c.facing);
        rig.StepPhysics(2);
        EXPECT_EQ(parts.animator->GetCurrentStateName(), c.animatorState) << c.name;
        EXPECT_EQ(parts.animation->Enabled(), c.enabled) << c.name;
        EXPECT_FLOAT_EQ(parts.animator->Speed(), c.speed) << c.name;
        parts.object->SetActive(false);
    }
}

// The fade starts within the first step. Another 0.1 s is still inside the 0.2 s, and 0.14 s more
// makes 0.24 s, which is past the end.
TEST_F(StateAnimationTest, TheFadeLastsAFifthOfASecond) {
    const CharacterParts parts = Build();
    Push(parts, {1, 0}, {1, 0, 0});
    rig.StepPhysics(1);
    EXPECT_EQ(parts.animator->GetCurrentStateName(), "run");
    EXPECT_TRUE(parts.animator->IsInTransition());
    rig.world.StepSeconds(0.1f, 0.02f);
    EXPECT_TRUE(parts.animator->IsInTransition());
    rig.world.StepSeconds(0.14f, 0.02f);
    EXPECT_FALSE(parts.animator->IsInTransition());
}

// The push goes along the facing, so the state is RUN and not BACK. Reaching "runBack" therefore
// shows that the replaced animRun name was used.
TEST_F(StateAnimationTest, IsDisabledFromCreationAndUsesTheNamesSetInTheEditor) {
    const CharacterParts parts = rig.Build(
        {.withAnimation = true}, [](CharacterParts& p) { p.animation->animRun = "runBack"; });
    EXPECT_FALSE(parts.animation->Enabled());
    Push(parts, {0, 1}, {0, 0, 1});
    rig.StepPhysics(1);
    EXPECT_EQ(parts.animator->GetCurrentStateName(), "runBack");
}

// Deactivation does set the character to IDLE, but the animator must stay on "run", with no fade
// to "idle" begun on the way out.
TEST_F(StateAnimationTest, DeactivatingTheObjectStartsNoFade) {
    const CharacterParts parts = Build();
    Push(parts, {0, 1}, {0, 0, 1});
    rig.StepPhysics(1);
    ASSERT_EQ(parts.animator->GetCurrentStateName(), "run");
    parts.object->SetActive(false);
    EXPECT_EQ(parts.character->state, Characters::State::IDLE);
    EXPECT_EQ(parts.animator->GetCurrentStateName(), "run");
}

// The object is active, so creation runs as soon as the component is added. The failure appears in
// the log without a step and does not escape from AddComponent.
TEST_F(StateAnimationTest, WithoutACharacterItsCreationFails) {
    Engine::SceneObject& object = rig.world.Create("Loose");
    object.AddComponent<StateAnimation>();
    EXPECT_TRUE(rig.world.log.Contains(Engine::LogLevel::Error, "no Characters on \"Loose\""));
}

}  // namespace
}  // namespace Game
