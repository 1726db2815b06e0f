/*
 * Checks how the gun spends and loses the arena's energy, which is both what damage drains and the
 * damage a fired bullet carries. TakeDamage lowers it and, at zero, marks the gun empty and starts
 * the delayed transition. Shots come from the targeting system's Shoot event; canShoot is false
 * while a bullet flies and true again after its impact. The order of events is read from the arena
 * log, which tests clear just before the step they measure.
 */
#include "game/shooting/gun_system.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/scene_object.h"
#include "game/grid/food_type.h"
#include "game/shooting/bullet_target_locked.h"
#include "game/shooting/targeting_system.h"
#include "tests/game/enemies/enemy_rig.h"

namespace Game {
namespace {

using EnemyTests::ArenaRig;
using EnemyTests::Log;

struct DamageCase {
    const char* name;
    std::int32_t energy;
    std::int32_t damage;
    std::int32_t left;
    Log log;
};

// The expected remainder also decides isEmpty, so a case that leaves 1 checks that the gun is
// still armed.
class GunDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(GunDamageTest, DamageLowersTheEnergyAndAtZeroTheGunRunsEmpty) {
    const DamageCase& c = GetParam();
    ArenaRig arena;
    arena.stats.value = c.energy;
    arena.log.clear();
    GunSystem::Instance->TakeDamage(c.damage);
    EXPECT_EQ(arena.stats.value, c.left);
    EXPECT_EQ(arena.log, c.log);
    EXPECT_EQ(arena.gun->isEmpty, c.left == 0);
}

// The order matters: listeners on the empty energy run before the new value is reported, and the
// gun's own event comes last. A hit that empties the gun logs no "onDamage".
const Log kEmptied{"empty", "energy 0", "onAmmoEmpty"};

// In the last case 5 - INT32_MIN is 2147483653, which wraps to -2147483643 in 32 bits; being below
// zero it ends as 0, like damage larger than the energy.
INSTANTIATE_TEST_SUITE_P(
    Cases, GunDamageTest,
    ::testing::Values(DamageCase{"LeavesOne", 11, 10, 1, {"energy 1", "onDamage"}},
                      DamageCase{"ExactlyEmpties", 10, 10, 0, kEmptied},
                      DamageCase{"MoreThanLeft", 5, 20, 0, kEmptied},
                      DamageCase{"WrapsLikeA32BitInteger", 5, INT32_MIN, 0, kEmptied}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GunSystemTest, OnTransitionComesOneSecondAfterRunningEmptyAndFurtherDamageIsIgnored) {
    ArenaRig arena;
    arena.HoldFire();
    GunSystem::Instance->TakeDamage(10);
    arena.log.clear();
    GunSystem::Instance->TakeDamage(10);
    // The two steps bracket the delay: nothing at 0.98 s, the transition by 1.02 s. The second hit
    // adds neither a log line nor another transition.
    arena.rig.world.StepSeconds(0.98f, ArenaRig::kFrame);
    EXPECT_TRUE(arena.log.empty());
    arena.rig.world.StepSeconds(0.04f, ArenaRig::kFrame);
    EXPECT_EQ(arena.log, (Log{"onTransition"}));
}

TEST(GunSystemTest, EnablingTheGunRecomputesTheEnergyAndReArmsIt) {
    ArenaRig arena;
    arena.HoldFire();
    GunSystem::Instance->TakeDamage(10);
    arena.stats.SetSlot(0, FoodType::SOLID, 3);
    arena.stats.SetSlot(1, FoodType::DRINK, 1);
    // Switching the gun off and on brings the drained energy back to 10 from the slots, so the hit
    // of 4 leaves 6 and counts as ordinary damage.
    arena.gun->SetEnabled(false);
    arena.gun->SetEnabled(true);
    EXPECT_EQ(arena.stats.value, 10);
    EXPECT_FALSE(arena.gun->isEmpty);
    arena.log.clear();
    GunSystem::Instance->TakeDamage(4);
    EXPECT_EQ(arena.log, (Log{"energy 6", "onDamage"}));
}

// The player faces +z; a still target waits 3 units ahead.
class GunShotTest : public ::testing::Test {
protected:
    GunShotTest() : target(arena.Marker("Ahead", {0, 0, 3})) { arena.log.clear(); }
    // Stops at once if lastShot is already set, so a test that wants another shot has to reset it
    // to nullptr first.
    void StepUntilShot() {
        for (int i = 0; i < 60 && arena.lastShot == nullptr; ++i)
            arena.Step(1);
    }

    ArenaRig arena;
    Engine::Transform& target;
};

TEST_F(GunShotTest, AShotClonesABulletAtTheBarrelOnTheGroundCarryingTheEnergy) {
    arena.stats.value = 100;
    StepUntilShot();
    ASSERT_NE(arena.lastShot, nullptr);
    EXPECT_EQ(arena.log, (Log{"onShoot at (0.20, 0.00, 0.50)", "pulse 75"}));
    EXPECT_EQ(arena.lastShot->damage, 100);
    EXPECT_EQ(arena.lastShot->target.TryGet(), &target);
    EXPECT_FALSE(arena.targeting->canShoot);
}

TEST_F(GunShotTest, TheBulletKeepsItsDamageAndItsImpactAllowsTheNextShot) {
    arena.stats.value = 100;
    StepUntilShot();
    BulletTargetLocked& shot = *arena.lastShot;
    // The energy changes while the bullet is in the air: this one keeps the 100 it was fired with,
    // and the next takes the 3.
    arena.stats.value = 3;
    arena.Step(1);
    EXPECT_EQ(shot.damage, 100);
    for (int i = 0; i < 60 && shot.Object().ActiveSelf(); ++i)
        arena.Step(1);
    EXPECT_FALSE(shot.Object().ActiveSelf());
    EXPECT_TRUE(arena.targeting->canShoot);
    arena.lastShot = nullptr;
    StepUntilShot();
    ASSERT_NE(arena.lastShot, nullptr);
    EXPECT_EQ(arena.lastShot->damage, 3);
}

TEST_F(GunShotTest, WithNoEnergyThePlayerAimsButFiresNothing) {
    arena.stats.value = 0;
    arena.Step(60);
    EXPECT_EQ(arena.lastShot, nullptr);
    EXPECT_TRUE(arena.log.empty());
    EXPECT_TRUE(arena.targeting->canShoot);
    EXPECT_EQ(arena.player.character->facingTarget, glm::vec3(0, 0, 3));
}

TEST_F(GunShotTest, ABulletTemplateWithoutABulletIsRefused) {
    const Engine::Template& plain =
        arena.templates.Add("Plain", [](Engine::SceneObject& root) { (void)root; });
    arena.gun->bulletPrefab = &plain;
    // With energy in store, the missing bullet component is what stops the shot, not an empty gun.
    arena.stats.value = 5;
    arena.Step(40);
    EXPECT_TRUE(arena.rig.world.log.Contains(Engine::LogLevel::Error, "BulletTargetLocked"));
    EXPECT_TRUE(arena.targeting->canShoot) << "no bullet flies, so none is waited for";
}

// A target that is gone before the bullet lands must not leave the gun waiting for good.
TEST_F(GunShotTest, TheGunShootsAgainAfterItsTargetVanishes) {
    arena.stats.value = 100;
    StepUntilShot();
    ASSERT_NE(arena.lastShot, nullptr);
    BulletTargetLocked& first = *arena.lastShot;
    // Markers stand in the same list as enemies. Emptying it before the marker is destroyed leaves
    // the gun without a target until "Next" is added.
    ArenaRig::AiList().clear();
    arena.rig.world.Scene().Destroy(target.Object());
    arena.Step(2);
    EXPECT_FALSE(first.Object().ActiveSelf());
    EXPECT_TRUE(arena.targeting->canShoot);
    arena.lastShot = nullptr;
    arena.Marker("Next", {0, 0, 3});
    StepUntilShot();
    EXPECT_NE(arena.lastShot, nullptr);
}

TEST(GunSystemTest, DestroyingTheGunTakesItsShotOffTheTargetingSystem) {
    ArenaRig arena;
    EXPECT_EQ(arena.targeting->Shoot.ListenerCount(), 1u);
    arena.rig.world.Scene().Destroy(*arena.gun);
    // A frame is stepped so that the destruction has taken effect before the listener count is
    // read.
    arena.Step(1);
    EXPECT_EQ(arena.targeting->Shoot.ListenerCount(), 0u);
    EXPECT_FALSE(GunSystem::Instance);
}

TEST(GunSystemTest, TheProcessWideResetForgetsTheGun) {
    ArenaRig arena;
    EXPECT_TRUE(GunSystem::Instance);
    // The arena is still alive here, so what is tested is that the reset clears the process-wide
    // handle, not that the gun's destruction does.
    Engine::ProcessState::ResetAll();
    EXPECT_FALSE(GunSystem::Instance);
}

}  // namespace
}  // namespace Game
