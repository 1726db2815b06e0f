#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/data_asset.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "game/characters/input_interface.h"

namespace Engine {
class PhysicsWorld;
class Scene;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Game {
class EnemySpawner;
class GunSystem;
class InputAI;
class LevelSettings;
class PlayerStats;
class TargetingSystem;
}  // namespace Game

namespace TestSupport {

/// A stick whose direction the caller sets each frame, standing in for the on-screen joystick.
class StickInput : public Engine::Component, public Game::InputInterface {
public:
    glm::vec2 GetDirection() override { return direction; }
    glm::vec2 direction{0.0f};
};

/// The numbers that the game's arena scene gives its player, bullet and walls.
struct PlayerSettings {
    float speed = 4.5f;
    float turn = 8.0f;
    float acceleration = 5.0f;
    float bulletSpeed = 16.0f;
    glm::vec3 start{0.0f, 0.0f, -12.0f};
    /// The walls' inner faces stand this far from the origin; spawning keeps a unit inside.
    float arenaHalf = 25.0f;
    /// How far from the player enemies come out, and how far they see it.
    float spawnNearest = 8.0f;
    float spawnFarthest = 12.0f;
    float detectDistance = 12.5f;
};

/// How a level run stands.
enum class ArenaOutcome { PLAYING, CLEARED, LOST };

/// The whole arena, headless with real physics, from the shipped data assets: four walls, a player
/// character with its targeting and gun, the enemy, bullet, pickup and effect templates, the
/// spawner with its progress bar. It owns its world and ends it before the assets go; the
/// persistent data folder is the caller's to point somewhere harmless.
class ArenaRig {
public:
    static constexpr float kFrame = 0.02f;

    explicit ArenaRig(const std::filesystem::path& assetFolder, const PlayerSettings& player = {},
                      std::uint64_t seed = 12345);
    ~ArenaRig();
    ArenaRig(const ArenaRig&) = delete;
    ArenaRig& operator=(const ArenaRig&) = delete;

    /// Opens the arena on `level` with a grid worth `energy` (items of one level per set bit).
    void Open(int level, std::int32_t energy);
    void Step(int frames = 1);
    ArenaOutcome Outcome() const;

    /// An enemy that is out and after the player (resting or chasing), on the spot.
    struct Sighting {
        glm::vec3 at;
        bool chasing;
    };
    glm::vec3 PlayerPosition() const;
    std::vector<Sighting> Enemies() const;
    /// Rewards lying on the ground, not yet flying to the player.
    std::vector<glm::vec3> Pickups() const;
    /// Half the side of the square round the origin within which enemies spawn.
    float HalfSize() const;

    Engine::World& World() { return *world_; }
    Engine::AssetRegistry assets;
    Engine::TemplateRegistry templates;
    Game::PlayerStats* stats = nullptr;
    Game::LevelSettings* levels = nullptr;
    StickInput* stick = nullptr;
    Game::TargetingSystem* targeting = nullptr;
    Game::GunSystem* gun = nullptr;
    Game::EnemySpawner* spawner = nullptr;

private:
    void LoadAssets(const std::filesystem::path& folder);
    void MakeTemplates(const PlayerSettings& player);
    void MakePlayer(const PlayerSettings& player);
    void MakeWalls(float half);
    void MakeSpawner(const PlayerSettings& settings);
    Engine::SceneObject& Create(const char* name, Engine::SceneObject* parent = nullptr);

    std::unique_ptr<Engine::World> world_;
    Engine::Scene* scene_ = nullptr;
    Engine::Transform* player_ = nullptr;
    Engine::Transform* barrel_ = nullptr;
};

/// The energy the grid is worth at the start of each shipped level when every coin of the levels
/// before is spent on items of 200: start money, then each level's drops.
std::vector<std::int32_t> EnergyChain(const Game::LevelSettings& levels,
                                      const Game::PlayerStats& stats, int price = 200);

}  // namespace TestSupport
