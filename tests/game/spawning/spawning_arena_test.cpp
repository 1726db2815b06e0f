/*
 * Plays a whole level without scripted kills: each frame the test sets the stick, steps the world
 * one frame and notes enemies it has not seen before. The player's own targeting and gun do the
 * killing, and walking over coins does the collecting. The run ends when the spawner has switched
 * itself off and the money is paid, after which closing the level must advance and save the
 * progress.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/log.h"
#include "game/spawning/enemy_spawner.h"
#include "tests/game/spawning/spawner_rig.h"

namespace Game {
namespace {

using SpawnerTests::SpawnerRig;

// The whole arena with real physics: a level of three presets, the player's targeting and gun
// shooting homing bullets, and a stick that the test pushes towards the nearest thing to get:
// a coin lying about, else an enemy still out of reach.
class SpawningArenaTest : public ::testing::Test {
protected:
    // The level list points at these same presets, so changing them after the rig is built still
    // reaches the enemies. The start score of 100 is the base of the final sum.
    SpawningArenaTest() {
        for (EnemyPreset& preset : rig.presets)
            preset.damage = 1;  // a touch must not end the run
        rig.arena.stats.value = 10;
        rig.arena.stats.score = 100;
    }

    glm::vec3 Player() const { return rig.arena.PlayerTransform().Position(); }

    // The nearest coin, else the nearest enemy farther than the gun's reach, else none.
    bool NextGoal(glm::vec3& goal) const {
        // The maximum doubles as the mark for "nothing found", since Consider lowers it only when
        // it accepts a candidate.
        float best = std::numeric_limits<float>::max();
        for (const auto& coin : rig.Drops<PickupMoney>())
            Consider(coin.at, 0.0f, best, goal);
        // Coins win over enemies at whatever distance, so money is fetched before the next chase.
        if (best < std::numeric_limits<float>::max())
            return true;
        // An enemy within 4 units is no goal: the stick goes to rest and the gun is left to deal
        // with it.
        for (const InputAI* ai : rig.Out())
            Consider(ai->GetTransform().Position(), 4.0f, best, goal);
        return best < std::numeric_limits<float>::max();
    }
    void Consider(const glm::vec3& at, float reach, float& best, glm::vec3& goal) const {
        const glm::vec2 offset(at.x - Player().x, at.z - Player().z);
        const float distance = glm::length(offset);
        if (distance > reach && distance < best) {
            best = distance;
            goal = at;
        }
    }
    void Steer() {
        glm::vec3 goal(0.0f);
        glm::vec2 stick(0.0f);
        if (NextGoal(goal)) {
            const glm::vec2 offset(goal.x - Player().x, goal.z - Player().z);
            // Normalizing a zero offset would give NAN, so the stick rests when the player is
            // practically on the goal.
            if (glm::length(offset) > 0.05f)
                stick = glm::normalize(offset);
        }
        rig.arena.player.input->direction = stick;
    }
    void RecordSpawns() {
        // Runs right after the step, so the distance is taken in the first frame an enemy is seen,
        // before it has walked far.
        for (const InputAI* ai : rig.Out()) {
            if (std::find(seen.begin(), seen.end(), ai) != seen.end())
                continue;
            seen.push_back(ai);
            const glm::vec3 at = ai->GetTransform().Position();
            spawnDistances.push_back(glm::length(glm::vec2(at.x - Player().x, at.z - Player().z)));
        }
    }

    SpawnerRig rig{3, true};
    std::vector<const InputAI*> seen;
    std::vector<float> spawnDistances;
};

TEST_F(SpawningArenaTest, ALevelOfThreeIsPlayedOutPaidClearedOnceAndAdvancedOnClosing) {
    rig.spawner->ActivateEnemies();
    bool done = false;
    int frames = 0;
    // The frame limit turns a level that never finishes into a failed assertion instead of a hang.
    for (; frames < 3000 && !done; ++frames) {
        Steer();
        rig.Step(1);
        RecordSpawns();
        done = !rig.spawner->Enabled() && rig.Drops<PickupMoney>().empty() &&
               rig.arena.stats.score == 100 + 5 + 6 + 7;
    }
    ASSERT_TRUE(done) << "kills " << rig.spawner->killCount << ", money " << rig.arena.stats.score;
    ASSERT_EQ(spawnDistances.size(), 3u);
    for (float distance : spawnDistances) {
        // The 0.1 allows for movement of enemy and player within the frame before the measurement.
        EXPECT_GE(distance, 10.0f - 0.1f);
        EXPECT_LE(distance, 15.0f + 0.1f);
    }
    EXPECT_FALSE(rig.Lines("onAgro").empty()) << "the enemies chased the player";
    EXPECT_EQ(rig.Lines("onDestroy").size(), 3u);
    EXPECT_EQ(rig.Lines("onLevelCleared").size(), 1u);
    EXPECT_EQ(rig.spawner->killCount, 3);
    EXPECT_FLOAT_EQ(rig.barImage->fillAmount, 0.0f);

    rig.spawner->DisableEnemies();
    EXPECT_EQ(rig.levels.level, 1);
    EXPECT_TRUE(std::filesystem::exists(rig.arena.rig.world.DataFolder() / "savesLevels"));
    rig.levels.Load();
    EXPECT_EQ(rig.levels.level, 1) << "read back from the save";
    EXPECT_EQ(rig.arena.rig.world.log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Game
