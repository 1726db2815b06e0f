#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene_object.h"
#include "game/grid/food_type.h"
#include "game/shooting/gun_system.h"
#include "tests/game/enemies/enemy_rig.h"

namespace Game {
namespace {

using EnemyTests::ArenaRig;

// The whole loss path in a live arena: the grid's two items make 10 energy, three tough enemies
// placed through the pool chase the player, the gun shoots at them, and the first touch drains
// the whole energy. The spawner's reaction to the empty energy (every enemy it spawned turns
// away) is played by a listener on the stats, as the scene wires it.
class ArenaLossTest : public ::testing::Test {
protected:
    ArenaLossTest() {
        arena.preset.hp = 1000;
        arena.preset.damage = 10;
        arena.stats.SetSlot(0, FoodType::SOLID, 1);
        arena.stats.SetSlot(1, FoodType::DRINK, 3);
        arena.gun->SetEnabled(false);
        arena.gun->SetEnabled(true);
        for (const glm::vec3& at : {glm::vec3(0, 0, 3), glm::vec3(4, 0, -4), glm::vec3(-7, 0, 0)})
            enemies.push_back(&arena.Spawn(at));
        // A gentle knock-back, so that the bullets slow the chase without stopping it.
        for (InputAI* ai : enemies)
            ai->kickback = 1.0f;
        arena.stats.onEmpty.AddPersistentListener([this] {
            for (InputAI* ai : enemies)
                ai->GoAway();
        });
        arena.log.clear();
    }
    int FrameOf(const std::string& line) const { return frameOf.at(line); }

    void PlayUntilTransition() {
        std::size_t seen = 0;
        for (int frame = 1; frame <= 1500 && !frameOf.contains("onTransition"); ++frame) {
            arena.Step(1);
            for (; seen < arena.log.size(); ++seen)
                frameOf.emplace(arena.log[seen], frame);
        }
    }

    ArenaRig arena;
    std::vector<InputAI*> enemies;
    std::map<std::string, int> frameOf;
};

TEST_F(ArenaLossTest, EmptyEnergyTurnsEveryEnemyAwayAndLeavesTheArenaOneSecondLater) {
    EXPECT_EQ(arena.stats.value, 10);
    PlayUntilTransition();
    ASSERT_TRUE(frameOf.contains("onTransition"));
    EXPECT_EQ(arena.stats.value, 0);
    EXPECT_FALSE(arena.Lines("onHit").empty()) << "the gun fought back first";
    const auto empty = std::find(arena.log.begin(), arena.log.end(), "empty");
    const auto ammo = std::find(arena.log.begin(), arena.log.end(), "onAmmoEmpty");
    ASSERT_NE(empty, arena.log.end());
    EXPECT_LT(empty, ammo) << "the enemies turn before the gun reports";
    EXPECT_EQ(std::count(arena.log.begin(), arena.log.end(), "onLeave Blob"), 1);
    // The delayed call counts the frame it was made in: one second, to within a frame.
    const int gap = FrameOf("onTransition") - FrameOf("onAmmoEmpty");
    EXPECT_NEAR(static_cast<float>(gap) * ArenaRig::kFrame, 1.0f, ArenaRig::kFrame + 1e-4f);
    EXPECT_TRUE(ArenaRig::AiList().empty());
    for (InputAI* ai : enemies)
        EXPECT_EQ(ai->playerDir, -1.0f);
    const auto shots = arena.Lines("pulse");
    EXPECT_EQ(std::count(ammo, arena.log.end(), "pulse 75"), 0) << "no shot after empty";
    EXPECT_FALSE(shots.empty());
}

TEST_F(ArenaLossTest, TheTurnedEnemiesWalkAwayFromThePlayer) {
    PlayUntilTransition();
    std::vector<float> before;
    const glm::vec3 player = arena.PlayerTransform().Position();
    for (InputAI* ai : enemies)
        before.push_back(glm::length(ai->GetTransform().Position() - player));
    arena.Step(25);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (!enemies[i]->Object().ActiveSelf())
            continue;  // the one that touched the player has vanished
        EXPECT_GT(glm::length(enemies[i]->GetTransform().Position() - player), before[i]);
    }
}

}  // namespace
}  // namespace Game
