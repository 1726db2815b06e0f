/*
 * Plays out the two ways an enemy meets the player's side: a bullet reaching it, and the enemy
 * reaching the player. The arena rig spawns enemies, fires bullets and records events in a log, so
 * tests can check the order of reactions as well as hit points. Setup steps clear the log before
 * the moment of interest. Enemies are reused after being put away, so several tests look at what a
 * clone carries into its next spawn and what it must leave behind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/scene_object.h"
#include "game/enemies/input_ai.h"
#include "tests/game/enemies/enemy_rig.h"

namespace Game {
namespace {

using EnemyTests::ArenaRig;
using EnemyTests::Log;

constexpr glm::vec3 kEnemyAt{0.0f, 0.0f, 8.0f};
constexpr glm::vec3 kBulletAt{0.0f, 0.0f, 7.7f};

// An enemy that stands still at kEnemyAt, and a bullet placed inside its trigger reach that is
// aimed at a marker far behind, so that only the enemy's trigger can end its flight.
class EnemyHitTest : public ::testing::Test {
protected:
    EnemyHitTest()
        : ai(arena.Spawn(kEnemyAt)), marker(arena.rig.world.Create("Marker").GetTransform()) {
        ai.isDisabled = true;
        marker.Position({0, 0, 60});
        arena.Step(1);
        arena.log.clear();
    }

    BulletTargetLocked& FireAtMarker(std::int32_t damage) {
        BulletTargetLocked& shot = arena.Fire(kBulletAt, marker, damage);
        // Entries made by firing are dropped, so the log holds just what the following step
        // causes.
        arena.log.clear();
        arena.Step(1);
        return shot;
    }
    float Weight() const { return ai.skinnedMeshRenderer->GetBlendShapeWeight(0); }

    // The arena must stay declared first: ai and marker are references initialised from it, and
    // members are initialised in order of declaration.
    ArenaRig arena;
    InputAI& ai;
    Engine::Transform& marker;
};

// Expected results for an enemy with 3 hit points. hpLeft may go below zero (3 - 5 = -2), and
// weight is 40 per point of damage without a limit at 100, so 5 damage gives 200. The name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct HitCase {
    const char* name;
    std::int32_t damage;
    std::int32_t hpLeft;
    float weight;
    Log log;
};

class EnemyHitDamageTest : public EnemyHitTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(EnemyHitDamageTest, TheBulletsDamageComesOffAndBelowOneHitPointKills) {
    const HitCase& c = GetParam();
    BulletTargetLocked& shot = FireAtMarker(c.damage);
    EXPECT_FALSE(shot.Object().ActiveSelf()) << "the bullet is spent";
    EXPECT_EQ(arena.log, c.log);
    EXPECT_EQ(ai.hp, c.hpLeft);
    EXPECT_NEAR(Weight(), c.weight, 1e-3f);
    EXPECT_EQ(ai.Object().ActiveSelf(), c.hpLeft >= 1);
    EXPECT_EQ(ArenaRig::AiList().size(), c.hpLeft >= 1 ? 1u : 0u);
    // Pushed away from the bullet on the ground plane, also when killed.
    EXPECT_EQ(ai.character->velocity, glm::vec3(0, 0, 10));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyHitDamageTest,
    ::testing::Values(HitCase{"LeavesOne", 2, 1, 80.0f, {"impact", "onImpactSound", "onHit"}},
                      HitCase{"ExactlyZeroKills",
                              3,
                              0,
                              120.0f,
                              {"impact", "onImpactSound", "onHit", "onDestroy", "onKill Blob"}},
                      HitCase{"Overkill",
                              5,
                              -2,
                              200.0f,
                              {"impact", "onImpactSound", "onHit", "onDestroy", "onKill Blob"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Spawning hands back the same object. Hit points and blend shape are restored, but the velocity
// from the fatal hit is still there, and this test holds that behaviour in place.
TEST_F(EnemyHitTest, AKilledCloneKeepsItsKnockBackIntoItsNextSpawn) {
    FireAtMarker(3);
    InputAI& again = arena.Spawn({4, 0, 4});
    ASSERT_EQ(&again, &ai);
    EXPECT_EQ(again.character->velocity, glm::vec3(0, 0, 10));
    EXPECT_EQ(again.hp, 3);
    EXPECT_EQ(Weight(), 0.0f);
}

// The impact is reported and the bullet used up, but the enemy's own reactions are left out: no
// onHit, no damage and no push.
TEST_F(EnemyHitTest, AnEnemyThatTakesNoDamageStillSpendsTheBullet) {
    ai.takeDamage = false;
    BulletTargetLocked& shot = FireAtMarker(3);
    EXPECT_FALSE(shot.Object().ActiveSelf());
    EXPECT_EQ(arena.log, (Log{"impact", "onImpactSound"}));
    EXPECT_EQ(ai.hp, 3);
    EXPECT_EQ(Weight(), 0.0f);
    EXPECT_EQ(ai.character->velocity, glm::vec3(0.0f));
}

TEST_F(EnemyHitTest, ARunningAwayEnemyLetsBulletsFlyThrough) {
    ai.GoAway();
    BulletTargetLocked& shot = FireAtMarker(3);
    EXPECT_TRUE(shot.Object().ActiveSelf());
    EXPECT_TRUE(arena.log.empty());
    EXPECT_EQ(ai.hp, 3);
}

// The bullet starts at z = 3 aimed at the enemy at z = 9, with another at z = 6 between them. It
// is spent on the nearer one, so the target keeps all 3 hit points.
TEST(EnemyHitPathTest, ABulletHitsTheFirstEnemyInItsPathNotItsTarget) {
    ArenaRig arena;
    InputAI& inTheWay = arena.Spawn({0, 0, 6});
    InputAI& aimedAt = arena.Spawn({0, 0, 9});
    inTheWay.isDisabled = aimedAt.isDisabled = true;
    arena.Step(1);
    arena.log.clear();
    arena.Fire({0, 0, 3}, aimedAt.GetTransform(), 1);
    arena.Step(40);
    EXPECT_EQ(inTheWay.hp, 2);
    EXPECT_EQ(aimedAt.hp, 3);
    EXPECT_EQ(arena.Lines("impact").size(), 1u);
}

TEST(EnemyHitPathTest, OneBulletInTwoEnemiesAtOnceHitsOnlyOne) {
    ArenaRig arena;
    InputAI& left = arena.Spawn({-0.2f, 0, 6});
    InputAI& right = arena.Spawn({0.2f, 0, 6});
    left.isDisabled = right.isDisabled = true;
    Engine::Transform& marker = arena.rig.world.Create("Marker").GetTransform();
    marker.Position({0, 0, 60});
    arena.Step(1);
    arena.Fire({0, 0, 6}, marker, 1);
    arena.Step(1);
    // The two start with 6 hit points together, so a sum of 5 means one hit of 1 damage without
    // fixing which enemy takes it.
    EXPECT_EQ(left.hp + right.hp, 5);
    EXPECT_EQ(arena.Lines("onHit").size(), 1u);
}

// The player at the origin; an enemy walks into it.
class EnemyTouchTest : public ::testing::Test {
protected:
    EnemyTouchTest() : ai(arena.Spawn({0, 0, 1.5f})) {
        arena.HoldFire();
        arena.stats.value = 25;
        arena.log.clear();
        // The enemy walks until playerDir drops to zero or below, which marks the touch. The limit
        // of 200 frames keeps a missed touch from looping forever; the first test asserts on it,
        // because gtest's fatal assertions cannot be used in a constructor.
        while (ai.playerDir > 0.0f && frames < 200) {
            arena.Step(1);
            ++frames;
        }
    }

    ArenaRig arena;
    InputAI& ai;
    int frames = 0;
};

TEST_F(EnemyTouchTest, TouchingThePlayerDrainsThePresetsDamageAndTurnsTheEnemyAway) {
    ASSERT_LT(frames, 200);
    EXPECT_EQ(arena.stats.value, 15);
    EXPECT_EQ(arena.log, (Log{"onAgro", "energy 15", "onDamage", "onLeave Blob"}));
    // The enemy leaves the list as soon as it turns away, although its object stays active while
    // it walks off.
    EXPECT_TRUE(ArenaRig::AiList().empty());
    const glm::vec2 away = ai.GetDirection();
    EXPECT_GT(away.y, 0.9f) << "it walks off along +z, away from the player";
}

TEST_F(EnemyTouchTest, TheLeavingEnemyCarriesTheFirstOfTwoFoodsAndVanishesAfterFourSeconds) {
    ASSERT_TRUE(ai.currentFood);
    EXPECT_EQ(ai.currentFood->Name(), "Food0");
    EXPECT_TRUE(ai.currentFood->ActiveSelf());
    // The two waits end at 3.9 and 4.1 seconds after the touch, one on each side of the
    // four-second delay.
    arena.rig.world.StepSeconds(3.9f, ArenaRig::kFrame);
    EXPECT_TRUE(ai.Object().ActiveSelf());
    arena.rig.world.StepSeconds(0.2f, ArenaRig::kFrame);
    EXPECT_FALSE(ai.Object().ActiveSelf());
    EXPECT_FALSE(ai.currentFood->ActiveSelf()) << "the food is hidden again before reuse";
}

// The clone is put away and reused while the delay from its first life is still running. Waiting
// 4.5 seconds passes that deadline, which must not switch off the new enemy.
TEST_F(EnemyTouchTest, ACloneSpawnedAgainWithinTheDelayIsNotPutAway) {
    ai.Object().SetActive(false);
    InputAI& again = arena.Spawn({0, 0, 15});
    ASSERT_EQ(&again, &ai);
    arena.rig.world.StepSeconds(4.5f, ArenaRig::kFrame);
    EXPECT_TRUE(again.Object().ActiveSelf());
}

TEST_F(EnemyTouchTest, ALeavingEnemyDoesNotTouchThePlayerTwice) {
    // Putting the enemy back within reach of the player would drain another 10 and leave 5 if
    // leaving enemies could still touch.
    ai.GetTransform().Position({0, 0, 0.5f});
    arena.Step(10);
    EXPECT_EQ(arena.stats.value, 15);
    EXPECT_EQ(arena.Lines("onLeave").size(), 1u);
}

}  // namespace
}  // namespace Game
