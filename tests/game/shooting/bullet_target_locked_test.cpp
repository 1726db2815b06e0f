/*
 * Fires bullets by hand through an arena without a gun and checks their aim, homing, landing,
 * reuse and choice of look. Fire() launches one bullet and then clears the arena log, so what the
 * log holds afterwards belongs to the flight; FlyOut() steps frames until the bullet's object goes
 * inactive. In that log "impact" marks the end of a flight, however it ended, while
 * "onImpactSound" appears when the bullet reached its target.
 */
#include "game/shooting/bullet_target_locked.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "tests/game/enemies/enemy_rig.h"

namespace Game {
namespace {

using EnemyTests::ArenaRig;
using EnemyTests::Log;
using EnemyTests::PlayerOptions;

PlayerOptions Unarmed() {
    PlayerOptions options;
    options.withGun = false;
    return options;
}

// Bullets fired by hand from (0, 0, 2) at a marker that is no enemy.
class BulletTest : public ::testing::Test {
protected:
    BulletTest() : arena(Unarmed()), marker(arena.rig.world.Create("Marker").GetTransform()) {
        marker.Position({4, 0, 2});
    }
    BulletTargetLocked& Fire() {
        BulletTargetLocked& shot = arena.Fire({0, 0, 2}, marker, 7);
        arena.log.clear();
        return shot;
    }
    // The limit of 200 frames makes a bullet that does not land fail the caller's checks instead
    // of hanging the run.
    void FlyOut(BulletTargetLocked& shot) {
        for (int i = 0; i < 200 && shot.Object().ActiveSelf(); ++i)
            arena.Step(1);
    }
    static bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-4f; }

    // Must stay declared before marker: members are initialised in declaration order, and marker
    // is bound to an object made in this arena's world.
    ArenaRig arena;
    Engine::Transform& marker;
};

TEST_F(BulletTest, TheEffectsLeaveTheBulletAtCreationKeepingTheirOffsets) {
    BulletTargetLocked& shot = Fire();
    EXPECT_EQ(shot.impactParticle->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(Near(shot.muzzlePos, {0, 0, 0.3f}));
    EXPECT_TRUE(Near(shot.impactPos, {0, 0.1f, 0}));
}

// The marker at (4, 0, 2) lies (4, 0, 0) from the firing point, so the normalised aim is (1, 0,
// 0). The flash keeps its 0.3 offset along z, 2 + 0.3 = 2.3, although the bullet itself points
// along x.
TEST_F(BulletTest, SetupAimsTheBulletAndHangsTheMuzzleFlashOnTheBarrel) {
    BulletTargetLocked& shot = Fire();
    EXPECT_TRUE(Near(shot.GetTransform().Forward(), {1, 0, 0}));
    Engine::Transform& muzzle = *shot.muzzleTransform;
    EXPECT_EQ(muzzle.Parent(), arena.barrel);
    EXPECT_TRUE(Near(muzzle.Position(), {0, 0, 2.3f}));
    EXPECT_TRUE(muzzle.Object().ActiveSelf());
    EXPECT_TRUE(shot.muzzleParticle->IsEmitting());
    EXPECT_EQ(shot.damage, 7);
}

TEST_F(BulletTest, TheBulletHomesOnAMovingTargetAndMakesItsImpactThere) {
    BulletTargetLocked& shot = Fire();
    arena.Step(5);
    // The marker moves after five frames of flight, so a bullet that kept its first aim would miss
    // the new spot.
    marker.Position({2, 0, 6});
    FlyOut(shot);
    EXPECT_FALSE(shot.Object().ActiveSelf());
    EXPECT_FALSE(shot.Enabled());
    EXPECT_EQ(arena.log, (Log{"impact", "onImpactSound"}));
    EXPECT_LT(glm::length(shot.GetTransform().Position() - marker.Position()), 0.25f);
    Engine::Transform& impact = shot.impactParticle->GetTransform();
    EXPECT_TRUE(impact.Object().ActiveSelf());
    EXPECT_TRUE(Near(impact.Position(), shot.GetTransform().Position() + glm::vec3(0, 0.1f, 0)));
    const glm::quat expected = shot.impactRot * shot.GetTransform().Rotation();
    // A quaternion and its negative describe the same rotation, hence the absolute value of the
    // dot product.
    EXPECT_GT(std::abs(glm::dot(impact.Rotation(), expected)), 0.9999f);
}

// No impact effect or sound, but the gun is told the flight is over, or it would wait for this
// bullet for the rest of the arena.
TEST_F(BulletTest, ABulletWhoseTargetIsDestroyedVanishesAndFreesTheGun) {
    BulletTargetLocked& shot = Fire();
    arena.rig.world.Scene().Destroy(marker.Object());
    arena.Step(2);
    EXPECT_FALSE(shot.Object().ActiveSelf());
    EXPECT_FALSE(shot.impactParticle->Object().ActiveSelf());
    EXPECT_EQ(arena.log, (Log{"impact"}));
}

TEST_F(BulletTest, ABulletPutAwayInFlightFreesTheGunOnce) {
    BulletTargetLocked& shot = Fire();
    arena.Step(1);
    shot.Object().SetActive(false);
    // Waking the bullet and putting it away again must not report the same shot twice.
    shot.Object().SetActive(true);
    shot.Object().SetActive(false);
    EXPECT_EQ(arena.log, (Log{"impact"}));
}

TEST_F(BulletTest, AReusedBulletFliesAgainWithItsEffects) {
    BulletTargetLocked& first = Fire();
    FlyOut(first);
    BulletTargetLocked& second = Fire();
    // The landed bullet has to be the very one handed out again, or the checks below would say
    // nothing about reuse.
    ASSERT_EQ(&second, &first);
    EXPECT_TRUE(second.Enabled());
    FlyOut(second);
    EXPECT_EQ(arena.log, (Log{"impact", "onImpactSound"}));
}

struct LookCase {
    int count;
    std::vector<int> possible;
};

// The looks listed as possible are indexes into meshList: with three looks 0 and 1 may show, while
// a single look is shown although it is also the last.
class BulletLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(BulletLookTest, OneLookShowsPerFlightAndNeverTheLast) {
    ArenaRig arena(Unarmed());
    arena.lookCount = GetParam().count;
    Engine::Transform& marker = arena.rig.world.Create("Marker").GetTransform();
    marker.Position({0, 0, 30});
    std::vector<int> seen(static_cast<std::size_t>(GetParam().count), 0);
    for (int i = 0; i < 40; ++i) {
        BulletTargetLocked& shot = arena.Fire({0, 0, 2}, marker, 1);
        int shown = 0;
        for (std::size_t k = 0; k < shot.meshList.size(); ++k)
            if (shot.meshList[k]->ActiveSelf()) {
                ++shown;
                ++seen[k];
            }
        EXPECT_EQ(shown, 1);
        // Ends the flight by hand; no frame is stepped in this loop, so only the look chosen at
        // firing matters.
        shot.Object().SetActive(false);
    }
    for (std::size_t k = 0; k < seen.size(); ++k) {
        const bool possible = std::find(GetParam().possible.begin(), GetParam().possible.end(),
                                        static_cast<int>(k)) != GetParam().possible.end();
        EXPECT_EQ(seen[k] > 0, possible) << "look " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BulletLookTest,
                         ::testing::Values(LookCase{1, {0}}, LookCase{3, {0, 1}}));

// The damage of 5 is more than the enemy's 3 hit points, so a landing that counted as a hit would
// show both in hp and in the log.
TEST(BulletTargetTest, ABulletFollowsARunningAwayEnemyAndLandsWithoutHurtingIt) {
    ArenaRig arena(Unarmed());
    InputAI& ai = arena.Spawn({0, 0, 6});
    BulletTargetLocked& shot = arena.Fire({0, 0, 2}, ai.GetTransform(), 5);
    ai.GoAway();
    for (int i = 0; i < 300 && shot.Object().ActiveSelf(); ++i)
        arena.Step(1);
    EXPECT_FALSE(shot.Object().ActiveSelf());
    EXPECT_EQ(arena.Lines("impact").size(), 1u);
    EXPECT_EQ(ai.hp, 3);
    EXPECT_TRUE(arena.Lines("onHit").empty());
}

}  // namespace
}  // namespace Game
