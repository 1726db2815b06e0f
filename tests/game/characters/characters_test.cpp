/*
 * Pins down how a character turns a push and a facing into velocity, heading and state, one fixed
 * physics step at a time. Tests build characters through the rig, set the direction and
 * facingTarget, step, and compare with values worked out by the same recurrence. The rates behind
 * those numbers are a target speed of 2 and a share of five times the step length, capped at 1.
 * State changes are observed through a listener attached before activation, because creation
 * already announces the first state.
 */
#include "game/characters/characters.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/process_state.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "tests/game/characters/character_rig.h"

namespace Game {
namespace {

using CharacterTests::CharacterOptions;
using CharacterTests::CharacterParts;
using CharacterTests::CharacterRig;
using State = Characters::State;

// The direction as if the input had been sampled in the frame before.
void Push(const CharacterParts& parts, glm::vec2 d) {
    // Both places are set because the physics step uses dir before the frame samples the input
    // again. With the input alone the push would start a step late; with dir alone the next
    // sampling would overwrite it.
    parts.input->direction = d;
    parts.character->dir = glm::vec3(d.x, 0.0f, d.y);
}

// Records the character's state each time onStateChange is raised.
struct StateLog {
    // The listener captures the log's address, so a log must stay where it is once it listens. The
    // state is read from the character at the moment of the call, which shows that it is already
    // updated when the event is raised.
    void Listen(Characters& character) {
        token = character.onStateChange.AddListener(
            [this, &character] { states.push_back(character.state); });
    }
    std::vector<State> states;
    Engine::Subscription token;
};

class CharactersTest : public ::testing::Test {
protected:
    CharacterRig rig;
};

TEST_F(CharactersTest, CreationTakesItsPartsAndAnnouncesTheStateOnce) {
    StateLog log;
    const CharacterParts player =
        rig.Build({}, [&](CharacterParts& parts) { log.Listen(*parts.character); });
    EXPECT_EQ(log.states, std::vector<State>{State::IDLE});
    EXPECT_EQ(player.character->rb.TryGet(), player.body);
    EXPECT_EQ(player.character->input, player.input);
    EXPECT_EQ(&player.character->myTransform.Get(), &player.Transform());
    EXPECT_EQ(Characters::playerInstance.TryGet(), player.character);

    rig.StepPhysics(5);
    EXPECT_EQ(log.states.size(), 1u) << "standing still raises nothing more";
}

// The static reference follows creation order: the second player replaces the first, and the enemy
// built after it changes nothing.
TEST_F(CharactersTest, ThePlayerInstanceIsTheLastNonEnemyAndResetsWithTheProcess) {
    const CharacterParts first = rig.Build();
    const CharacterParts second = rig.Build();
    rig.Build({.isEnemy = true});
    EXPECT_EQ(Characters::playerInstance.TryGet(), second.character);

    rig.world.Scene().Destroy(*second.object);
    rig.StepPhysics(1);
    EXPECT_FALSE(Characters::playerInstance) << "a destroyed player reads as none";
    EXPECT_THROW(Characters::playerInstance.Get(), Engine::MissingReferenceError);

    // The first character is still alive, so the reference put back here can become empty just
    // through the process reset, not through a destroyed target.
    Characters::playerInstance = Engine::Ref<Characters>(*first.character);
    Engine::ProcessState::ResetAll();
    EXPECT_FALSE(Characters::playerInstance);
}

TEST_F(CharactersTest, InputIsSampledOncePerFrameOntoTheGround) {
    const CharacterParts player = rig.Build();
    player.input->direction = {0.6f, -0.8f};
    rig.StepPhysics(1);
    EXPECT_EQ(player.character->dir, glm::vec3(0.6f, 0.0f, -0.8f));
}

class CharactersStepTest : public CharactersTest, public ::testing::WithParamInterface<float> {};

// Each step closes a share k of the gap to the target speed of 2. With a 0.02 step k is 0.1, so
// the speed goes 0.2, 0.38, 0.542, 0.6878.
TEST_P(CharactersStepTest, VelocityApproachesTheTargetByTheStepsShare) {
    const float step = GetParam();
    const CharacterParts player = rig.Build();
    Push(player, {1.0f, 0.0f});
    const float k = std::min(step * 5.0f, 1.0f);
    float expected = 0.0f;
    for (int i = 1; i <= 4; ++i) {
        rig.StepPhysics(1, step);
        expected += (2.0f - expected) * k;
        EXPECT_NEAR(player.character->velocity.x, expected, 1e-5f) << "step " << i;
        EXPECT_NEAR(player.body->Velocity().x, expected, 1e-4f) << "the body moves at it";
        EXPECT_EQ(player.character->targetVelocity, glm::vec3(2.0f, 0.0f, 0.0f));
    }
    if (k >= 1.0f) {
        EXPECT_FLOAT_EQ(player.character->velocity.x, 2.0f) << "a whole step reaches it at once";
    }
}

// The blend is of quaternions without equal angular speed, so a share t of the blend is not
// exactly t of the arc. With a 0.02 step t is 0.1 and the first step from 0 towards 90 degrees
// gives about 8.33 degrees, not 9.
TEST_P(CharactersStepTest, TurnsAShareOfTheRemainingArcEachStep) {
    const float step = GetParam();
    const CharacterParts player = rig.Build();
    player.character->facingTarget = {1.0f, 0.0f, 0.0f};
    const double t = std::min(step * 5.0, 1.0);
    double heading = 0.0;  // degrees; the goal is 90
    for (int i = 1; i <= 4; ++i) {
        rig.StepPhysics(1, step);
        // Blending the quaternions by t moves the half-angle by atan2(t sin, (1 - t) + t cos).
        const double half = glm::radians((90.0 - heading) / 2.0);
        heading +=
            glm::degrees(2.0 * std::atan2(t * std::sin(half), (1.0 - t) + t * std::cos(half)));
        EXPECT_NEAR(player.HeadingDegrees(), heading, 0.01) << "step " << i;
    }
    EXPECT_GT(player.HeadingDegrees(), 0.0f) << "it turns towards +x, not the long way round";
}

// The last two lengths test the cap: 0.2 gives a share of exactly 1, and 0.25 would give 1.25 and
// overshoot the target if it were not limited.
INSTANTIATE_TEST_SUITE_P(StepLengths, CharactersStepTest,
                         ::testing::Values(0.005f, 0.01f, 0.02f, 1.0f / 60.0f, 0.05f, 0.2f, 0.25f));

// The kickback sets an upward speed of 4 and the target's vertical part is 0, so a 0.02 step
// leaves 4 - 4 * 0.1 = 3.6. No gravity term enters this, although the body has gravity switched
// on.
TEST_F(CharactersTest, TheVerticalSpeedIsDrivenToZeroAndReplacesGravity) {
    const CharacterParts player = rig.Build({.useGravity = true});
    player.character->SetKickback({0.0f, 4.0f, 0.0f});
    rig.StepPhysics(1);
    EXPECT_NEAR(player.character->velocity.y, 3.6f, 1e-5f);
}

// Ten steps bring the speed to about 1.3, so the character is still moving clearly when the state
// turns to IDLE. The velocity keeps decaying by a tenth a step afterwards.
TEST_F(CharactersTest, AReleasedStickDecaysTheVelocityAndIdlesAtTheNextStep) {
    StateLog log;
    const CharacterParts player =
        rig.Build({}, [&](CharacterParts& parts) { log.Listen(*parts.character); });
    Push(player, {0.0f, 1.0f});
    rig.StepPhysics(10);
    ASSERT_EQ(player.character->state, State::RUN);
    const float before = player.character->velocity.z;

    Push(player, {0.0f, 0.0f});
    rig.StepPhysics(1);
    EXPECT_EQ(player.character->state, State::IDLE) << "the test looks at dir, not the speed";
    EXPECT_NEAR(player.character->velocity.z, before * 0.9f, 1e-5f);
    rig.StepPhysics(1);
    EXPECT_NEAR(player.character->velocity.z, before * 0.81f, 1e-5f);
    EXPECT_EQ(log.states, (std::vector<State>{State::IDLE, State::RUN, State::IDLE}));
}

TEST_F(CharactersTest, TheIdleThresholdIsTheDoubleHundredthStrictlyBelow) {
    struct Case {
        float length;
        State expected;
    };
    const Case cases[] = {
        {0.0f, State::IDLE},
        {0.01f, State::IDLE},  // the float nearest 0.01 is 0.0099999998
        {0.0100001f, State::RUN},
        {0.5f, State::RUN},
    };
    const CharacterParts player = rig.Build();
    for (const Case& c : cases) {
        Push(player, {c.length, 0.0f});
        // Facing the same way as the push rules out BACK, so the state here depends on the length
        // of the push alone.
        player.character->facingTarget = {1.0f, 0.0f, 0.0f};
        rig.StepPhysics(1);
        EXPECT_EQ(player.character->state, c.expected) << c.length;
    }
}

// The sign of the dot product of direction and facing decides between RUN and BACK. "Slightly
// against" gives 1 * -0.1 = -0.1 and so BACK, while a perpendicular or zero facing gives 0 and
// counts as RUN. An enemy walks even with a negative product.
TEST_F(CharactersTest, StateFollowsMovementAgainstFacing) {
    struct Case {
        const char* name;
        bool isEnemy;
        glm::vec2 direction;
        glm::vec3 facing;
        State expected;
    };
    const Case cases[] = {
        {"along the facing", false, {0, 1}, {0, 0, 5}, State::RUN},
        {"against the facing", false, {0, 1}, {0, 0, -0.2f}, State::BACK},
        {"slightly against", false, {1, 0}, {-0.1f, 0, 1}, State::BACK},
        {"exactly perpendicular", false, {1, 0}, {0, 0, 1}, State::RUN},
        {"no facing at all", false, {1, 0}, {0, 0, 0}, State::RUN},
        {"an enemy against its facing", true, {0, 1}, {0, 0, -1}, State::WALK},
    };
    for (const Case& c : cases) {
        const CharacterParts parts = rig.Build({.isEnemy = c.isEnemy});
        Push(parts, c.direction);
        parts.character->facingTarget = c.facing;
        rig.StepPhysics(1);
        EXPECT_EQ(parts.character->state, c.expected) << c.name;
        // Every case builds its character at the origin, so the earlier one is taken out before
        // the next stands in the same spot.
        parts.object->SetActive(false);
    }
}

TEST_F(CharactersTest, AShortFacingTurnsOnlyPartOfTheWay) {
    struct Case {
        const char* name;
        glm::vec3 facing;
        float expectedHeading;
    };
    const Case cases[] = {
        // Look = forward + (facing - forward) * 0.5 = (0.25, 0, 0.5).
        {"half length", {0.5f, 0, 0}, glm::degrees(std::atan2(0.25f, 0.5f))},
        {"full length", {3.0f, 0, 0}, 90.0f},
        {"zero keeps the heading", {0, 0, 0}, 0.0f},
    };
    // The facing's length, capped at 1, is the weight of the blend. Length 0.5 ends at about 26.6
    // degrees, length 3 counts as 1 and reaches 90, and zero leaves the forward direction as it
    // was.
    for (const Case& c : cases) {
        const CharacterParts parts = rig.Build();
        parts.character->turn = 100.0f;  // a whole turn in one step
        parts.character->facingTarget = c.facing;
        rig.StepPhysics(1);
        EXPECT_NEAR(parts.HeadingDegrees(), c.expectedHeading, 1e-3f) << c.name;
        parts.object->SetActive(false);
    }
}

TEST_F(CharactersTest, ALookThatCancelsOutKeepsTheHeading) {
    const CharacterParts player = rig.Build();
    player.Transform().Rotation(Engine::EulerDegrees(0, 90, 0));
    // Facing backwards with a length w where forward (1 - w) and facing w cancel: w² + w = 1.
    const float w = (std::sqrt(5.0f) - 1.0f) / 2.0f;
    // w is about 0.618, so forward contributes 0.382 and the facing -0.618 * 0.618 = -0.382. The
    // look is then practically zero and has no direction to build a rotation from.
    player.character->facingTarget = glm::vec3(-1.0f, 0.0f, 0.0f) * w;
    rig.StepPhysics(3);
    EXPECT_NEAR(player.HeadingDegrees(), 90.0f, 1e-3f) << "no snap to a default rotation";
}

// With no push the target is zero, so each 0.02 step keeps nine tenths of the speed: 10, 9, 8.1,
// 7.29 and so on. Distance is summed from the speed after each update, about 0.737 over the five
// steps.
TEST_F(CharactersTest, AKickbackIsWorkedOffAtTheAccelerationRate) {
    const CharacterParts enemy = rig.Build({.isEnemy = true});
    enemy.character->SetKickback({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(enemy.character->velocity, glm::vec3(10.0f, 0.0f, 0.0f));
    float expected = 10.0f;
    float travelled = 0.0f;
    for (int i = 0; i < 5; ++i) {
        rig.StepPhysics(1);
        expected *= 0.9f;
        travelled += expected * 0.02f;
        EXPECT_NEAR(enemy.character->velocity.x, expected, 1e-4f);
    }
    EXPECT_NEAR(enemy.Transform().Position().x, travelled, 1e-3f) << "the body was pushed";
}

// Three steps give a speed of 0.542, just over the 0.5 asserted. Disabling stops the body but not
// the stored velocity, so the first step after enabling goes on to 0.6878 instead of starting
// again from 0.2.
TEST_F(CharactersTest, DisablingStopsTheBodyAndEnablingResumesFromTheSmoothedVelocity) {
    StateLog log;
    const CharacterParts player =
        rig.Build({}, [&](CharacterParts& parts) { log.Listen(*parts.character); });
    Push(player, {1.0f, 0.0f});
    rig.StepPhysics(3);
    const glm::vec3 kept = player.character->velocity;
    ASSERT_GT(kept.x, 0.5f);

    player.character->SetEnabled(false);
    EXPECT_EQ(player.body->Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(player.character->state, State::IDLE);
    EXPECT_EQ(log.states.back(), State::IDLE);
    EXPECT_EQ(player.character->velocity, kept) << "the smoothed velocity is kept";
    rig.StepPhysics(2);
    EXPECT_NEAR(player.body->Velocity().x, 0.0f, 1e-5f) << "a disabled character stays put";

    player.character->SetEnabled(true);
    rig.StepPhysics(1);
    EXPECT_NEAR(player.character->velocity.x, kept.x + (2.0f - kept.x) * 0.1f, 1e-5f);
}

// The single entry is the one from creation; disabling sets IDLE again, which is no change and so
// is not announced.
TEST_F(CharactersTest, DisablingAnIdleCharacterRaisesNothing) {
    StateLog log;
    const CharacterParts player =
        rig.Build({}, [&](CharacterParts& parts) { log.Listen(*parts.character); });
    player.character->SetEnabled(false);
    EXPECT_EQ(log.states, std::vector<State>{State::IDLE});
}

TEST_F(CharactersTest, MissingPartsAreLoggedErrorsAndTheFrameGoesOn) {
    const CharacterParts noBody = rig.Build({.withBody = false});
    const CharacterParts noInput = rig.Build({.isEnemy = true, .withInput = false});
    // Push writes through the input pointer, which is null for noInput, so just the character
    // without a body can be pushed.
    Push(noBody, {1.0f, 0.0f});
    rig.StepPhysics(2);
    EXPECT_TRUE(rig.world.log.Contains(Engine::LogLevel::Error, "no Body on \"Player\""));
    EXPECT_TRUE(rig.world.log.Contains(Engine::LogLevel::Error, "no InputInterface on \"Enemy\""));
    EXPECT_EQ(Characters::playerInstance.TryGet(), noBody.character)
        << "creation still publishes the player";
    EXPECT_EQ(noInput.character->dir, glm::vec3(0.0f));
}

}  // namespace
}  // namespace Game
