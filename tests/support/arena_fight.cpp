#include "tests/support/arena_fight.h"

#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/enemies/input_ai.h"
#include "game/levels/enemy_preset.h"
#include "game/levels/level_settings.h"
#include "game/pickups/i_pickup.h"
#include "game/shooting/targeting_system.h"
#include "game/spawning/enemy_spawner.h"

namespace TestSupport {
namespace {

// Enough zombies in the level that a long measurement neither clears it nor runs out.
constexpr int kLevelSize = 20000;
// One item of this level makes the energy: every shot kills, and touches never empty the gun.
constexpr std::int32_t kEnergy = std::int32_t{1} << 20;
// Radians a frame that the stick turns: the player walks a circle of about 7 m.
constexpr float kTurnPerFrame = 0.013f;
// A slow walk, so that the zombies catch up with the player.
constexpr float kWalk = 0.35f;
// Seconds between shots.
constexpr float kShotEvery = 2.0f;
// Frames between looks for the nearest reward on the ground, which the player walks to.
constexpr int kLookEvery = 10;
// A pickup whose root has left the ground is flying to the player.
constexpr float kOnTheGround = 0.3f;
// Further than this from the centre, the player heads back, so that the crowd cannot pin it
// against a wall.
constexpr float kHome = 12.0f;
// Closer than this, the player's body has touched the reward's trigger.
constexpr float kReached = 0.3f;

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
    // Every shot kills; at this pace the player can pick up every reward the kills drop.
    rig.targeting->shootDelay = kShotEvery;
    rig.Open(0, kEnergy);
    while (rig.spawner->enemyCount < count)
        rig.Step(1);
}

void ArenaFight::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (frame_++ % kLookEvery == 0)
            reward_ = NearestReward();
        heading_ += kTurnPerFrame;
        const glm::vec3 at = rig.PlayerPosition();
        const glm::vec2 toReward(reward_.x - at.x, reward_.z - at.z);
        if (glm::length(glm::vec2(at.x, at.z)) > kHome)
            rig.stick->direction = glm::normalize(glm::vec2(-at.x, -at.z));
        else if (reward_.y >= 0.0f && glm::length(toReward) > kReached)
            rig.stick->direction = glm::normalize(toReward);
        else
            rig.stick->direction = kWalk * glm::vec2(std::cos(heading_), std::sin(heading_));
        rig.Step(1);
    }
}

glm::vec3 ArenaFight::NearestReward() const {
    // The rig's Pickups() makes a list; this walk makes none, so that it can run in a frame
    // whose allocations are counted.
    const glm::vec3 at = rig.PlayerPosition();
    glm::vec3 nearest(0.0f, -1.0f, 0.0f);
    float best = 1e9f;
    for (const Engine::Transform* child : rig.spawner->GetTransform().Children()) {
        const Engine::SceneObject& drop = child->Object();
        const glm::vec3 p = child->Position();
        if (!drop.ActiveSelf() || p.y >= kOnTheGround || drop.GetComponent<Game::InputAI>() ||
            drop.GetComponentInChildren<Game::IPickup>() == nullptr)
            continue;
        const float d = glm::length(glm::vec2(p.x - at.x, p.z - at.z));
        if (d < best) {
            best = d;
            nearest = glm::vec3(p.x, 0.0f, p.z);
        }
    }
    return nearest;
}

int ArenaFight::Kills() const {
    return rig.spawner->killCount;
}

}  // namespace TestSupport
