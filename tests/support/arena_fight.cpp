#include "tests/support/arena_fight.h"

#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "game/enemies/input_ai.h"
#include "game/levels/enemy_preset.h"
#include "game/levels/level_settings.h"
#include "game/shooting/targeting_system.h"
#include "game/spawning/enemy_spawner.h"

namespace TestSupport {
namespace {

// Enough zombies in the level that a long measurement neither clears it nor runs out.
constexpr int kLevelSize = 200000;
// One item of this level makes the energy: every shot kills, and touches never empty the gun.
constexpr std::int32_t kEnergy = std::int32_t{1} << 20;
// Radians a frame that the stick turns: the player walks a circle of about 7 m.
constexpr float kTurnPerFrame = 0.013f;
// A slow walk, so that the zombies catch up with the player.
constexpr float kWalk = 0.35f;

PlayerSettings AtTheCentre() {
    PlayerSettings settings;
    settings.start = glm::vec3(0.0f);
    // Every zombie sees the player from anywhere, so that the whole crowd chases.
    settings.detectDistance = 1e6f;
    return settings;
}

}  // namespace

ArenaFight::ArenaFight(const std::filesystem::path& assetFolder, int count)
    : rig(assetFolder, AtTheCentre()) {
    Game::EnemyPreset& zombie = rig.assets.Get<Game::EnemyPreset>("EnemyZombie");
    rig.levels->levelList = {
        Game::LevelSettings::Level{std::vector<Game::EnemyPreset*>(kLevelSize, &zombie)}};
    rig.spawner->activeLimit = count;
    rig.spawner->spawnMaxDist = RingOuter(count);
    rig.targeting->maxEnemyDist = RingOuter(count) + 10.0f;
    rig.Open(0, kEnergy);
    while (rig.spawner->enemyCount < count)
        rig.Step(1);
}

void ArenaFight::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        heading_ += kTurnPerFrame;
        rig.stick->direction = kWalk * glm::vec2(std::cos(heading_), std::sin(heading_));
        rig.Step(1);
    }
}

int ArenaFight::Kills() const {
    return rig.spawner->killCount;
}

}  // namespace TestSupport
