/*
 * Plays the enemy spawner through whole fights, frame by frame, from the opening of the arena to
 * its closing. ActivateEnemies loads the level's presets onto a stack, and the frames after it
 * take one preset at a time from the back while a place is free. Kills, touches and retreats then
 * change the spawner's counts, its stack and the drops, and the tests read these together with the
 * enemies that are out and the arena's shared log. Scales, limits and presets are set before the
 * frame that spawns, because an enemy takes its values as it comes out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "game/spawning/enemy_spawner.h"
#include "tests/game/spawning/spawner_rig.h"

namespace Game {
namespace {

using SpawnerTests::SpawnerRig;

// Uses the two decimals of the rig's "puff at" lines, so that an expected line can be compared as
// one whole string.
std::string Where(const glm::vec3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z));
    return text;
}

// Leaves out the height, so that the lift of a puff above the ground does not count as distance.
float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

TEST(EnemySpawnerTest, NothingSpawnsBeforeTheArenaOpensThenOneEnemyAFrameFromTheEndOfTheList) {
    SpawnerRig rig;
    rig.Step(5);
    EXPECT_TRUE(rig.Out().empty());
    // A leftover index shows that opening the arena starts the level's list again from 0.
    rig.levels.enemyIndex = 2;
    rig.spawner->ActivateEnemies();
    EXPECT_EQ(rig.levels.enemyIndex, 0);
    rig.Step(1);
    EXPECT_EQ(rig.OutNames(), "C");
    rig.Step(2);
    // The presets are listed A, B, C and taken from the back, so the order out is C, B, A.
    EXPECT_EQ(rig.OutNames(), "CBA");
    EXPECT_EQ(rig.spawner->enemyCount, 3);
    // The bar shows the share of the level's enemies still to be killed, so it is full before the
    // first kill.
    EXPECT_FLOAT_EQ(rig.barImage->fillAmount, 1.0f);
    EXPECT_FALSE(rig.barObject->ActiveSelf()) << "the bar hides itself until the scene shows it";
}

TEST(EnemySpawnerTest, SpawnPointsLieOnTheRingRoundThePlayerAndInsideTheSquare) {
    SpawnerRig rig(15);
    // At x = 20 the ring would reach x = 35, past the square's edge at 25. An offset of +12 would
    // land at 32, so it is turned round and lands at 8, still 12 from the player.
    rig.arena.PlayerTransform().Position({20, 0, -3});
    rig.spawner->ActivateEnemies();
    rig.Step(15);
    ASSERT_EQ(rig.Out().size(), 15u);
    const glm::vec3 player = rig.arena.PlayerTransform().Position();
    for (const InputAI* ai : rig.Out()) {
        const glm::vec3 at = ai->GetTransform().Position();
        EXPECT_GE(GroundDistance(at, player), 10.0f - 1e-3f);
        EXPECT_LE(GroundDistance(at, player), 15.0f + 1e-3f);
        EXPECT_LE(at.x, 25.0f) << "the offset along x is reversed instead";
        EXPECT_FLOAT_EQ(at.y, player.y);
    }
}

TEST(EnemySpawnerTest, TheSixteenthEnemySpawnsOnlyOnceOneOutIsKilled) {
    SpawnerRig rig(16);
    rig.spawner->ActivateEnemies();
    // Twenty frames are five more than fifteen spawns need, so what holds the last preset back is
    // the limit of fifteen out at once, not a lack of time.
    rig.Step(20);
    ASSERT_EQ(rig.Out().size(), 15u);
    EXPECT_EQ(rig.spawner->enemyPresetsStack.size(), 1u);
    rig.Shoot(*rig.Out().front());
    rig.Step(1);
    EXPECT_EQ(rig.Out().size(), 15u);
    EXPECT_TRUE(rig.spawner->enemyPresetsStack.empty());
    EXPECT_EQ(rig.spawner->killCount, 1);
}

TEST(EnemySpawnerTest, EveryKillDropsMoneyWorthItsPresetAndAPuffAndEmptiesTheBar) {
    SpawnerRig rig;
    rig.spawner->ActivateEnemies();
    rig.Step(3);
    // The spawn order is C, B, A, so index 1 is B.
    InputAI& b = *rig.Out().at(1);
    const glm::vec3 at = b.GetTransform().Position();
    // Drops the lines logged while spawning, so that only this kill's puff is left to compare.
    rig.arena.log.clear();
    rig.Shoot(b);
    ASSERT_FALSE(b.Object().ActiveSelf());
    const auto money = rig.Drops<PickupMoney>();
    ASSERT_EQ(money.size(), 1u);
    EXPECT_EQ(money[0].amount, 6) << "B's drop";
    EXPECT_NEAR(glm::distance(money[0].at, at), 0.0f, 0.05f);
    EXPECT_EQ(rig.Lines("puff"),
              std::vector<std::string>{"puff at " + Where(at + glm::vec3(0, 0.93f, 0))});
    EXPECT_EQ(rig.spawner->lastKillPos, at);
    // One of three killed leaves two thirds of the bar.
    EXPECT_NEAR(rig.barImage->fillAmount, 2.0f / 3.0f, 1e-6f);
    EXPECT_EQ(rig.spawner->aiList.size(), 3u) << "a killed enemy stays in the list";
}

TEST(EnemySpawnerTest, TheLastKillClearsTheLevelOnceAndClosingAdvancesAndSavesIt) {
    SpawnerRig rig;
    rig.spawner->ActivateEnemies();
    rig.Step(3);
    for (InputAI* ai : rig.Out()) {
        rig.Shoot(*ai);
        // Waiting longer than the combo time after each shot keeps the three kills from adding up
        // to a combo.
        rig.StepSeconds(1.5f);
    }
    EXPECT_EQ(rig.Lines("onLevelCleared").size(), 1u);
    EXPECT_TRUE(rig.spawner->levelCompleted);
    EXPECT_FALSE(rig.spawner->Enabled());
    EXPECT_FLOAT_EQ(rig.barImage->fillAmount, 0.0f);
    EXPECT_EQ(rig.Drops<PickupMoney>().size(), 3u);
    rig.spawner->DisableEnemies();
    EXPECT_EQ(rig.levels.level, 1);
    EXPECT_FALSE(rig.spawner->levelCompleted);
    // Spoils the level in memory, so that the 1 read below can only come from the saved file.
    rig.levels.level = 0;
    rig.levels.Load();
    EXPECT_EQ(rig.levels.level, 1) << "the advance was saved";
    // The first closing cleared levelCompleted, so a second one finds nothing to advance.
    rig.spawner->DisableEnemies();
    EXPECT_EQ(rig.levels.level, 1) << "only a cleared level advances";
}

struct ComboCase {
    int kills;
    const char* text;  // nullptr: no combo
};

class EnemySpawnerComboTest : public ::testing::TestWithParam<ComboCase> {};

// The combo is judged when the combo time has run out after the last kill, not at the kills
// themselves, hence the wait before the checks.
TEST_P(EnemySpawnerComboTest, QuickKillsShowTheTextAtThePlayerAndDropOneMealAtTheLastKill) {
    const ComboCase& c = GetParam();
    // Seven presets are one more than the largest case kills, so the level is never cleared in the
    // middle of a combo.
    SpawnerRig rig(7);
    rig.spawner->ActivateEnemies();
    rig.Step(7);
    rig.arena.log.clear();
    // A copy taken before the shooting keeps the indices steady while killed enemies drop out of
    // the rig's list.
    std::vector<InputAI*> out = rig.Out();
    for (int i = 0; i < c.kills; ++i)
        rig.Shoot(*out.at(static_cast<std::size_t>(i)));
    const glm::vec3 lastKill = rig.spawner->lastKillPos;
    rig.StepSeconds(1.2f);
    const std::vector<std::string> combos = rig.Lines("combo");
    EXPECT_EQ(rig.spawner->killCombo, 0) << "the count starts again";
    if (c.text == nullptr) {
        EXPECT_TRUE(combos.empty());
        EXPECT_TRUE(rig.Drops<PickupFood>().empty());
        return;
    }
    ASSERT_EQ(combos.size(), 1u);
    EXPECT_EQ(combos[0], "combo at (0.00, 2.00, 0.00)");
    auto* text = Engine::WorldText::ActiveTexts().back().TryGet();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, c.text);
    const auto meals = rig.Drops<PickupFood>();
    ASSERT_EQ(meals.size(), 1u);
    EXPECT_NEAR(glm::distance(meals[0].at, lastKill), 0.0f, 1e-4f);
    rig.StepSeconds(2.0f);
    EXPECT_FALSE(text->Object().ActiveSelf()) << "the text goes after two seconds";
}

// Two kills are one short of a combo and three are the fewest that make one. The wording does not
// simply grow with the count: three and six share the stretched word, while four has the plain
// one.
INSTANTIATE_TEST_SUITE_P(Kills, EnemySpawnerComboTest,
                         ::testing::Values(ComboCase{2, nullptr}, ComboCase{3, "COM-OM-OMBO\nx3"},
                                           ComboCase{4, "COMBO\nx4"},
                                           ComboCase{6, "COM-OM-OMBO\nx6"}));

// Two pairs of kills stand 1.1 seconds apart. Each pair counts as 2, below the 3 a combo needs; if
// the gap did not reset the count, the four together would show a text and drop a meal.
TEST(EnemySpawnerTest, AGapOfTheComboTimeBetweenHitsEndsTheCombo) {
    SpawnerRig rig(4);
    rig.spawner->ActivateEnemies();
    rig.Step(4);
    std::vector<InputAI*> out = rig.Out();
    rig.Shoot(*out[0]);
    rig.Shoot(*out[1]);
    rig.StepSeconds(1.1f);
    rig.Shoot(*out[2]);
    rig.Shoot(*out[3]);
    rig.StepSeconds(1.1f);
    EXPECT_TRUE(rig.Lines("combo").empty());
    EXPECT_TRUE(rig.Drops<PickupFood>().empty());
}

TEST(EnemySpawnerTest, ASentBackEnemyIsSpawnedNextBeforeTheRemainingPresets) {
    SpawnerRig rig;
    rig.spawner->ActivateEnemies();
    rig.Step(1);
    ASSERT_EQ(rig.OutNames(), "C");
    // Sending an enemy back frees its place and puts its preset on the end of the stack, where the
    // next frame takes it. C therefore comes out again before B, and is neither lost nor doubled.
    rig.Out().front()->Respawn();
    EXPECT_EQ(rig.spawner->enemyCount, 0);
    EXPECT_TRUE(rig.spawner->aiList.empty());
    rig.Step(1);
    EXPECT_EQ(rig.OutNames(), "C");
    rig.Step(2);
    EXPECT_EQ(rig.OutNames(), "CBA");
}

TEST(EnemySpawnerTest, ALeavingEnemyHoldsItsPlaceForFourSecondsThenComesBackAndVanishesInAPuff) {
    SpawnerRig rig;
    // With a single place, B would appear as soon as the leaving enemy gave its place up, so the
    // limit makes the holding visible.
    rig.spawner->activeLimit = 1;
    for (EnemyPreset& preset : rig.presets)
        preset.damage = 1;
    rig.spawner->ActivateEnemies();
    rig.Step(1);
    InputAI& c = *rig.Out().front();
    c.GetTransform().Position({0, 0, 1.2f});
    rig.arena.log.clear();
    // playerDir is positive while the enemy chases and turns negative at the touch. The cap of 50
    // frames ends the loop even if no touch comes.
    for (int i = 0; i < 50 && c.playerDir > 0.0f; ++i)
        rig.Step(1);
    ASSERT_EQ(rig.Lines("energy"), std::vector<std::string>{"energy 9"})
        << "the touch drains the preset's damage";
    // A leaving enemy is off the list at once, but it stays in enemyCount until its four seconds
    // are over.
    EXPECT_TRUE(rig.spawner->aiList.empty());
    rig.arena.log.clear();
    // 3.8 seconds and then 0.3 more put the checks on either side of the four-second mark.
    rig.StepSeconds(3.8f);
    EXPECT_EQ(rig.spawner->enemyCount, 1) << "still counted while it runs off";
    EXPECT_TRUE(rig.Lines("puff").empty());
    const glm::vec3 runningAt = c.GetTransform().Position();
    rig.StepSeconds(0.3f);
    ASSERT_EQ(rig.Lines("puff").size(), 1u);
    glm::vec3 puff(0.0f);
    ASSERT_EQ(std::sscanf(rig.Lines("puff")[0].c_str(), "puff at (%f, %f, %f)", &puff.x, &puff.y,
                          &puff.z),
              3);
    EXPECT_LT(GroundDistance(runningAt, puff), 1.0f) << "where it vanished, not where it left";
    EXPECT_GT(GroundDistance(puff, rig.arena.PlayerTransform().Position()), 5.0f);
    EXPECT_NEAR(puff.y, runningAt.y + 0.93f, 0.05f);
    rig.Step(2);
    EXPECT_EQ(rig.OutNames(), "C") << "C comes back before B";
}

TEST(EnemySpawnerTest, ALeaveThatOutlastsTheArenaDoesNotAddItsPresetToTheNextOpening) {
    SpawnerRig rig;
    rig.spawner->ActivateEnemies();
    rig.Step(3);
    InputAI& c = *rig.Out().front();
    // Starts the four-second leave directly, without a touch, so that it is still pending when the
    // arena closes and opens again.
    rig.spawner->EnemyLeave(c, c.myPreset);
    rig.spawner->DisableEnemies();
    rig.spawner->ActivateEnemies();
    // Long enough for the old leave to run out. If it still acted, it would lower the count of 3
    // or push a fourth preset onto the stack.
    rig.StepSeconds(4.5f);
    EXPECT_EQ(rig.spawner->enemyCount, 3);
    EXPECT_TRUE(rig.spawner->enemyPresetsStack.empty()) << "the new level has only its three";
}

// A closed arena shows nothing of its fight during the move back to the grid, nor in the next.
TEST(EnemySpawnerTest, ClosingTheArenaPutsAwayLeavingEnemiesAndTheDropsStillLying) {
    SpawnerRig rig;
    // Low damage keeps the touch from emptying the energy, so only the enemy that touched runs
    // off.
    for (EnemyPreset& preset : rig.presets)
        preset.damage = 1;
    rig.spawner->ActivateEnemies();
    rig.Step(3);
    InputAI& leaving = *rig.Out().front();
    leaving.GetTransform().Position({0, 0, 1.2f});
    for (int i = 0; i < 50 && leaving.playerDir > 0.0f; ++i)
        rig.Step(1);
    ASSERT_LT(leaving.playerDir, 0.0f) << "it touched the player and runs off";
    rig.Shoot(*rig.Out().front());
    ASSERT_EQ(rig.Drops<PickupMoney>().size(), 1u);
    // The runner is still out, so the shot hit another enemy and only the closing can put this one
    // away.
    ASSERT_TRUE(leaving.Object().ActiveSelf());
    rig.spawner->DisableEnemies();
    EXPECT_FALSE(leaving.Object().ActiveSelf()) << "the leaving enemy went with the others";
    EXPECT_TRUE(rig.Drops<PickupMoney>().empty()) << "no coin lies in the next fight";
    rig.arena.log.clear();
    rig.spawner->ActivateEnemies();
    // Outlasts the four seconds of the leave begun in the closed fight.
    rig.StepSeconds(4.5f);
    EXPECT_TRUE(rig.Lines("puff").empty()) << "the old leave ends without a puff";
    EXPECT_EQ(rig.Out().size(), 3u);
}

// A coin already on its way to the player is the player's: closing the arena lets it land.
TEST(EnemySpawnerTest, ADropFlyingToThePlayerWhenTheArenaClosesStillPays) {
    SpawnerRig rig;
    rig.spawner->ActivateEnemies();
    rig.Step(3);
    rig.Shoot(*rig.Out().front());
    PickupMoney* coin = nullptr;
    // Drops lie under the spawner's own object, next to clones that are switched off, so the
    // search takes the first active child and looks for the money in it.
    for (Engine::Transform* child : rig.spawner->GetTransform().Children()) {
        if (child->Object().ActiveSelf() && coin == nullptr)
            coin = child->Object().GetComponentInChildren<PickupMoney>();
    }
    ASSERT_NE(coin, nullptr);
    const std::int32_t before = rig.arena.stats.score;
    // Interact starts the flight, and the one frame after it has the coin under way before the
    // arena closes.
    coin->Interact();
    rig.Step(1);
    rig.spawner->DisableEnemies();
    EXPECT_EQ(rig.Drops<PickupMoney>().size(), 1u) << "still flying";
    rig.StepSeconds(30.0f);
    // Reading the coin after it has landed relies on the drop being switched off, not destroyed.
    EXPECT_EQ(rig.arena.stats.score, before + coin->scoreAmount);
    EXPECT_TRUE(rig.Drops<PickupMoney>().empty());
}

TEST(EnemySpawnerTest, ThePlayerLosingTurnsEveryEnemyAwayStopsSpawningAndKeepsTheLevel) {
    SpawnerRig rig;
    rig.spawner->ActivateEnemies();
    // Two of the three are out, so one preset is still waiting; the five frames further down would
    // bring it out if spawning went on.
    rig.Step(2);
    rig.arena.stats.SetValue(0);
    for (InputAI* ai : rig.Out())
        EXPECT_LT(ai->playerDir, 0.0f);
    EXPECT_TRUE(rig.arena.AiList().empty());
    rig.Step(5);
    EXPECT_EQ(rig.Out().size(), 2u);
    EXPECT_TRUE(rig.Lines("onLevelCleared").empty());
    rig.spawner->DisableEnemies();
    EXPECT_TRUE(rig.Out().empty());
    EXPECT_EQ(rig.levels.level, 0);
}

// The scaled value is rounded, with a half going up, and never falls below 1: 3 x 1.5 = 4.5 gives
// 5, and 3 x 0 gives 1. The enemy starts with full hit points, so hp and maxHp agree.
TEST(EnemySpawnerTest, TheHitPointScaleOfALaterLoopToughensEveryEnemyItSpawns) {
    const struct {
        float scale;
        std::int32_t hp;
    } cases[] = {{1.0f, 3}, {1.5f, 5}, {2.0f, 6}, {0.0f, 1}};
    for (const auto& c : cases) {
        SpawnerRig rig;
        rig.spawner->hpScale = c.scale;
        rig.spawner->ActivateEnemies();
        rig.Step(1);
        ASSERT_EQ(rig.Out().size(), 1u);
        EXPECT_EQ(rig.Out().front()->maxHp, c.hp) << c.scale;
        EXPECT_EQ(rig.Out().front()->hp, c.hp) << c.scale;
    }
}

// Damage is rounded in the same way: 3 x 2.5 = 7.5 gives 8. A preset that does harm keeps at least
// 1 even at scale 0, but one with 0 stays at 0 whatever the scale.
TEST(EnemySpawnerTest, TheDamageScaleOfALaterLoopHardensEveryTouchButNotAHarmlessOne) {
    const struct {
        std::int32_t preset;
        float scale;
        std::int32_t touch;
    } cases[] = {{4, 1.0f, 4}, {4, 1.5f, 6}, {3, 2.5f, 8}, {4, 0.0f, 1}, {0, 3.0f, 0}};
    for (const auto& c : cases) {
        SpawnerRig rig;
        for (EnemyPreset& preset : rig.presets)
            preset.damage = c.preset;
        rig.spawner->damageScale = c.scale;
        rig.spawner->ActivateEnemies();
        rig.Step(1);
        ASSERT_EQ(rig.Out().size(), 1u);
        EXPECT_EQ(rig.Out().front()->damage, c.touch) << c.preset << " x " << c.scale;
    }
}

// Money is rounded to the nearest whole, so 120 x 0.49 = 58.8 pays 59. 3 x 0.1 = 0.3 would round
// to nothing and is raised to 1, while a preset worth 0 still pays 0.
TEST(EnemySpawnerTest, TheDropScaleOfALaterLoopCutsEveryKillsMoneyButNotAWorthlessOne) {
    const struct {
        std::int32_t preset;
        float scale;
        std::int32_t paid;
    } cases[] = {{100, 1.0f, 100}, {100, 0.7f, 70}, {120, 0.49f, 59}, {3, 0.1f, 1}, {0, 0.5f, 0}};
    for (const auto& c : cases) {
        SpawnerRig rig;
        for (EnemyPreset& preset : rig.presets)
            preset.drop = c.preset;
        rig.spawner->dropScale = c.scale;
        rig.spawner->ActivateEnemies();
        rig.Step(1);
        rig.Shoot(*rig.Out().front());
        const auto money = rig.Drops<PickupMoney>();
        ASSERT_EQ(money.size(), 1u);
        EXPECT_EQ(money[0].amount, c.paid) << c.preset << " x " << c.scale;
    }
}

// The size is the preset's scale times 1 + growth x later loops, with that factor held at 2. For
// 0.25 after 2 loops it is 1.5 x 1.5 = 2.25; for 0.5 after 5 the factor 3.5 is cut to 2, giving 3.
TEST(EnemySpawnerTest, AGrowingPresetComesOutBiggerEachLaterLoopUpToTwiceItsSize) {
    const struct {
        float growth;
        float later;
        float size;
    } cases[] = {{0.0f, 3.0f, 1.5f},
                 {0.25f, 0.0f, 1.5f},
                 {0.25f, 1.0f, 1.875f},
                 {0.25f, 2.0f, 2.25f},
                 {0.5f, 5.0f, 3.0f}};
    for (const auto& c : cases) {
        SpawnerRig rig;
        for (EnemyPreset& preset : rig.presets) {
            preset.scale = 1.5f;
            preset.loopGrowth = c.growth;
        }
        rig.spawner->laterLoops = c.later;
        rig.spawner->ActivateEnemies();
        rig.Step(1);
        ASSERT_EQ(rig.Out().size(), 1u);
        EXPECT_FLOAT_EQ(rig.Out().front()->GetTransform().LocalScale().x, c.size)
            << c.growth << " after " << c.later;
    }
}

TEST(EnemySpawnerTest, ALaterLoopsTouchDrainsTheRaisedDamageFromTheEnergy) {
    SpawnerRig rig;
    // One enemy at a time means one touch, so the log holds a single energy line.
    rig.spawner->activeLimit = 1;
    for (EnemyPreset& preset : rig.presets)
        preset.damage = 2;
    rig.spawner->damageScale = 2.0f;
    rig.spawner->ActivateEnemies();
    rig.Step(1);
    InputAI& c = *rig.Out().front();
    c.GetTransform().Position({0, 0, 1.2f});
    rig.arena.log.clear();
    for (int i = 0; i < 50 && c.playerDir > 0.0f; ++i)
        rig.Step(1);
    // The raised damage is 2 x 2 = 4, which takes the energy from 10 to 6.
    EXPECT_EQ(rig.Lines("energy"), std::vector<std::string>{"energy 6"});
}

TEST(EnemySpawnerTest, ACloneWithoutEnemyGoesBackToThePoolAndUsesNoPreset) {
    SpawnerRig rig;
    // The puff template has no enemy on it, so each clone made from it has to be handed back.
    rig.spawner->enemyPrefab = rig.puff;
    rig.spawner->ActivateEnemies();
    rig.Step(3);
    EXPECT_EQ(rig.spawner->enemyPresetsStack.size(), 3u);
    EXPECT_EQ(rig.spawner->enemyCount, 0);
    // Three frames leave one free clone, not three, because each try takes out the clone that the
    // last one returned.
    EXPECT_EQ(Halvorn::ObjectPooling::ObjectPooling::FreeCount(*rig.puff), 1u);
}

TEST(EnemySpawnerTest, APointOverlappingTheMaskedLayersIsNotUsed) {
    SpawnerRig rig;
    Engine::SceneObject& wall = rig.arena.rig.world.Create("Ring");
    wall.Layer(8);
    auto& ring = wall.AddComponent<Engine::Collider>();
    // The box reaches 20 units each way from the origin and the spawn ring at most 15 from the
    // player, so each point tried overlaps it. As a trigger it does not push the player standing
    // inside.
    ring.SetBox({40, 2, 40});
    ring.isTrigger = true;
    rig.spawner->collisionMask = 1u << 8;
    rig.spawner->ActivateEnemies();
    rig.Step(5);
    EXPECT_TRUE(rig.Out().empty());
    // Nothing lies on layer 9, so the same points become free and the waiting preset comes out on
    // the next frame.
    rig.spawner->collisionMask = 1u << 9;
    rig.Step(1);
    EXPECT_EQ(rig.Out().size(), 1u);
}

}  // namespace
}  // namespace Game
