/*
 * Tests how an enemy picks its walking direction, takes its preset, joins and leaves the shared
 * list of chasing enemies, and goes back to the pool. Direction tests call GetDirection straight
 * after spawning, so no physics step has moved the enemy, while tests of state changes and contact
 * step the arena. The shared list and the arena's log are the two places where most outcomes show.
 * A last test covers the registry of skins that presets name by texture.
 */
#include "game/enemies/input_ai.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene_object.h"
#include "engine/platform/log.h"
#include "engine/render/image.h"
#include "game/characters/characters.h"
#include "game/enemies/enemy_skins.h"
#include "tests/game/enemies/enemy_rig.h"

namespace Game {
namespace {

using EnemyTests::ArenaRig;

// One row of the direction table. The expected vector is flat: its x is world x and its y is world
// z. A playerDir of 1 walks towards the player and -1 away from it.
struct DirectionCase {
    const char* name;
    glm::vec3 enemyAt;
    float playerDir;
    glm::vec2 expected;
};

// The player stands at the origin; detectDistance is 10.
class InputAIDirectionTest : public ::testing::TestWithParam<DirectionCase> {};

// Runs on the position as spawned; the small tolerance is for the division when the offset is
// normalised.
TEST_P(InputAIDirectionTest, WalksAtThePlayerWithinReachAndAwayFromItWhenLeaving) {
    const DirectionCase& c = GetParam();
    ArenaRig arena;
    InputAI& ai = arena.Spawn(c.enemyAt);
    ai.playerDir = c.playerDir;
    const glm::vec2 d = ai.GetDirection();
    EXPECT_NEAR(d.x, c.expected.x, 1e-6f);
    EXPECT_NEAR(d.y, c.expected.y, 1e-6f);
}

// The reach includes its limit: 10 walks and 10.001 rests. In the height case the flat offset (6,
// 8) has length 10, which gives (-0.6, -0.8); counting the height of 40 would put the enemy out of
// reach. When leaving there is no limit, so 50 away still walks, and (3, 4) over 5 gives (0.6,
// 0.8).
INSTANTIATE_TEST_SUITE_P(
    Cases, InputAIDirectionTest,
    ::testing::Values(DirectionCase{"AtExactlyDetectDistance", {0, 0, 10}, 1.0f, {0, -1}},
                      DirectionCase{"JustBeyond", {0, 0, 10.001f}, 1.0f, {0, 0}},
                      DirectionCase{"HeightDoesNotCount", {6, 40, 8}, 1.0f, {-0.6f, -0.8f}},
                      DirectionCase{"LeavingFarAway", {0, 0, 50}, -1.0f, {0, 1}},
                      DirectionCase{"LeavingNear", {3, 0, 4}, -1.0f, {0.6f, 0.8f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The facing keeps length and height, unlike the walking direction: player minus enemy is (-3, -2,
// -4), then multiplied by playerDir. Whole numbers make the exact comparison possible.
TEST(InputAITest, FacingTargetIsTheFullOffsetTurnedByPlayerDir) {
    ArenaRig arena;
    InputAI& ai = arena.Spawn({3, 2, 4});
    ai.GetDirection();
    EXPECT_EQ(ai.character->facingTarget, glm::vec3(-3, -2, -4));
    ai.playerDir = -1.0f;
    ai.GetDirection();
    EXPECT_EQ(ai.character->facingTarget, glm::vec3(3, 2, 4));
}

TEST(InputAITest, ARestingEnemyLeavesItsFacingAlone) {
    ArenaRig arena;
    InputAI& ai = arena.Spawn({0, 0, 20});
    // A marker value, at 20 units and so out of reach: if the resting path wrote any facing, even
    // zero, this would be lost.
    ai.character->facingTarget = glm::vec3(1, 0, 0);
    EXPECT_EQ(ai.GetDirection(), glm::vec2(0.0f));
    EXPECT_EQ(ai.character->facingTarget, glm::vec3(1, 0, 0));
}

TEST(InputAITest, ADisabledEnemyOrOneWithNoPlayerNeverMoves) {
    ArenaRig arena;
    // At distance 2 the enemy would walk, so each zero below comes from the condition under test.
    InputAI& ai = arena.Spawn({0, 0, 2});
    ai.isDisabled = true;
    EXPECT_EQ(ai.GetDirection(), glm::vec2(0.0f));
    // Switched back on first, so that the missing player alone explains the second zero.
    ai.isDisabled = false;
    Characters::playerInstance.Reset();
    EXPECT_EQ(ai.GetDirection(), glm::vec2(0.0f));
}

TEST(InputAITest, OnAgroComesEachTimeTheEnemyStartsWalking) {
    ArenaRig arena;
    // Keeps bullets out of the test, since a hit could change the enemy's state.
    arena.HoldFire();
    InputAI& ai = arena.Spawn({0, 0, 9});
    arena.Step(3);
    EXPECT_EQ(arena.Lines("onAgro").size(), 1u);
    // Beyond the reach of 10, so it falls back to resting; the next approach then counts as a new
    // start. Three frames at speed 2 cover just 0.12 units, so walking itself does not cross the
    // limit.
    ai.GetTransform().Position({0, 0, 15});
    arena.Step(3);
    EXPECT_EQ(ai.character->state, Characters::State::IDLE);
    ai.GetTransform().Position({0, 0, 8});
    arena.Step(3);
    EXPECT_EQ(arena.Lines("onAgro").size(), 2u);
    // Direction flips while the state stays walking, so no third start may be reported.
    ai.GoAway();
    arena.Step(3);
    EXPECT_EQ(arena.Lines("onAgro").size(), 2u) << "turning away keeps it walking";
}

TEST(InputAITest, SetEnemyPresetTakesSizeToughnessSpeedAndSkin) {
    ArenaRig arena;
    auto skin = std::make_shared<Engine::Image>(2, 2);
    // Registered under the texture name the arena's preset carries, and before the spawns that
    // look it up.
    EnemySkins::Add("blob_skin", skin);
    arena.preset.scale = 1.5f;
    arena.preset.hp = 7;
    arena.preset.speed = 3.25f;
    InputAI& other = arena.Spawn({5, 0, 5});
    // Asks the first enemy for its material before the second is spawned, so the closing check can
    // show that the two do not end up sharing one.
    other.skinnedMeshRenderer->GetMaterial();
    InputAI& ai = arena.Spawn({0, 0, 5});
    EXPECT_EQ(ai.myPreset, &arena.preset);
    EXPECT_EQ(ai.GetTransform().LocalScale(), glm::vec3(1.5f));
    EXPECT_EQ(ai.maxHp, 7);
    EXPECT_EQ(ai.hp, 7);
    EXPECT_EQ(ai.character->speed, 3.25f);
    EXPECT_EQ(ai.skinnedMeshRenderer->GetMaterial().GetTexture("_TextureSample1"), skin);
    // Read again after GetMaterial, to show that the skin sits on the material in use and not on a
    // passing copy.
    EXPECT_EQ(ai.skinnedMeshRenderer->SharedMaterial()->GetTexture("_TextureSample1"), skin);
    EXPECT_FALSE(other.skinnedMeshRenderer->SharedMaterial() ==
                 ai.skinnedMeshRenderer->SharedMaterial());
}

TEST(InputAITest, TheSharedListHoldsChasingEnemiesInSpawnOrder) {
    ArenaRig arena;
    InputAI& first = arena.Spawn({0, 0, 5});
    InputAI& second = arena.Spawn({0, 0, 6});
    ASSERT_EQ(ArenaRig::AiList().size(), 2u);
    EXPECT_TRUE(ArenaRig::AiList()[0] == first.myTransform);
    // Leaving takes the enemy out of the list at once, without a step, and the second moves up to
    // index 0.
    first.GoAway();
    EXPECT_EQ(first.playerDir, -1.0f);
    ASSERT_EQ(ArenaRig::AiList().size(), 1u);
    EXPECT_TRUE(ArenaRig::AiList()[0] == second.myTransform);
    EXPECT_TRUE(first.Object().ActiveSelf()) << "going away is no disappearance";
}

TEST(InputAITest, RemovingFromTheListTakesOnlyTheFirstOccurrence) {
    ArenaRig arena;
    InputAI& ai = arena.Spawn({0, 0, 5});
    InputAI& other = arena.Spawn({0, 0, 6});
    // The list is now ai, other, ai. Removing the first match leaves other, ai, which the two
    // index checks tell apart from removing the last.
    ArenaRig::AiList().push_back(ai.myTransform);
    ai.GoAway();
    ASSERT_EQ(ArenaRig::AiList().size(), 2u);
    EXPECT_TRUE(ArenaRig::AiList()[0] == other.myTransform);
    EXPECT_TRUE(ArenaRig::AiList()[1] == ai.myTransform);
}

TEST(InputAITest, ADestroyedEnemyLeavesTheSharedList) {
    ArenaRig arena;
    InputAI& ai = arena.Spawn({0, 0, 5});
    InputAI& other = arena.Spawn({0, 0, 6});
    // The same doubled list as above, but destruction has to clear both entries: a leftover one
    // would refer to an enemy that is gone.
    ArenaRig::AiList().push_back(ai.myTransform);
    arena.rig.world.Scene().Destroy(ai.Object());
    arena.Step(1);
    ASSERT_EQ(ArenaRig::AiList().size(), 1u);
    EXPECT_TRUE(ArenaRig::AiList()[0] == other.myTransform);
}

TEST(InputAITest, RespawnPutsTheEnemyAwayAndReportsItLast) {
    ArenaRig arena;
    InputAI& ai = arena.Spawn({0, 0, 5});
    // Drops what spawning logged, so the whole log can be compared and the order of the two events
    // is pinned.
    arena.log.clear();
    ai.onDisable.AddPersistentListener([&] { arena.log.push_back("onDisable"); });
    ai.Respawn();
    EXPECT_TRUE(ArenaRig::AiList().empty());
    EXPECT_FALSE(ai.Object().ActiveSelf());
    EXPECT_EQ(arena.log, (EnemyTests::Log{"onDisable", "onRespawn Blob"}));
}

TEST(InputAITest, AReusedCloneStartsFreshWithTheNewPreset) {
    ArenaRig arena;
    InputAI& ai = arena.Spawn({0, 0, 5});
    // Dirties what a reused clone could carry over: health, swelling and direction. Switching the
    // object off then makes it available to the pool again.
    ai.hp = 1;
    ai.SetKeyshape();
    ai.GoAway();
    ai.Object().SetActive(false);
    EnemyPreset tough;
    tough.name = "Tough";
    tough.hp = 9;
    InputAI& again = arena.Spawn({0, 0, 7}, &tough);
    // The same address proves that the clone was reused; without that the checks below would say
    // nothing about resetting.
    ASSERT_EQ(&again, &ai);
    EXPECT_EQ(again.playerDir, 1.0f);
    EXPECT_EQ(again.hp, 9);
    EXPECT_EQ(again.skinnedMeshRenderer->GetBlendShapeWeight(0), 0.0f);
    // One entry, so the return to the chase neither skipped the list nor joined it twice.
    ASSERT_EQ(ArenaRig::AiList().size(), 1u);
}

TEST(InputAITest, AnEnemyWithNoFoodPropsFailsOnTouchingThePlayer) {
    ArenaRig arena;
    // Set before the spawn, because the enemy's builder reads the count.
    arena.foodCount = 0;
    arena.HoldFire();
    InputAI& ai = arena.Spawn({0, 0, 1.2f});
    // 0.6 seconds at speed 2 is enough to close the gap, as the bodies touch before their centres
    // meet.
    arena.Step(30);
    // Everything before the food still happened; the missing prop is the platform's error.
    EXPECT_EQ(ai.playerDir, -1.0f);
    EXPECT_EQ(arena.Lines("onLeave"), (std::vector<std::string>{"onLeave Blob"}));
    EXPECT_FALSE(ai.currentFood);
    // The failure inside the collision hook ends up in the world's log and does not escape from
    // Step; exactly one means that the contact is not retried with the same error.
    EXPECT_EQ(arena.rig.world.log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(arena.rig.world.log.Contains(Engine::LogLevel::Error, "OnCollisionBegan"));
}

TEST(EnemySkinsTest, GeneratedSkinsAreNamedByThePresetAndUnknownNamesAreCaught) {
    EnemyPreset preset;
    preset.texture = "spotty";
    preset.color = {1, 0, 0, 1};
    preset.accentColor = {0, 0, 1, 1};
    auto skin = EnemySkins::Generate(preset);
    EXPECT_EQ(EnemySkins::Find("spotty"), skin);
    // Channels are bytes, so the red base colour gives 255 in the first and 0 in the third; the
    // blue accent does not cover the first pixel.
    EXPECT_EQ(skin->pixels[0], 255);
    EXPECT_EQ(skin->pixels[2], 0);
    EXPECT_EQ(EnemySkins::Find(""), nullptr);
    EXPECT_EQ(EnemySkins::Require(""), nullptr);
    EXPECT_THROW(EnemySkins::Require("nothing"), Engine::MissingReferenceError);
}

}  // namespace
}  // namespace Game
