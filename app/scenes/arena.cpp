#include "app/scenes/arena.h"

#include <glm/gtc/quaternion.hpp>

#include "app/scenes/effect_templates.h"
#include "app/scenes/scene_parts.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_text.h"
#include "game/flow/trigger_zone.h"
#include "game/levels/level_settings.h"
#include "game/spawning/enemy_spawner.h"
#include "game/stats/player_stats.h"

namespace App {
namespace {

using Engine::Mesh;

constexpr float kWallHeight = 1.2f;

void AddGround(Engine::Scene& scene) {
    // Sand, so that the green of the zombies stands out.
    static const auto sand = LitColour("Sand", {0.86f, 0.76f, 0.56f, 1.0f});
    static const auto stripe = LitColour("SandStripe", {0.9f, 0.81f, 0.62f, 1.0f});
    Engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.AddComponent<Engine::MeshRenderer>(Mesh::Plane({2 * kArenaHalf, 2 * kArenaHalf}), sand);
    // Stripes across the field, so that running shows on screen.
    for (int i = -6; i <= 6; i += 2) {
        AddMeshChild(ground, "Stripe", Mesh::Box({2 * kArenaHalf, 0.02f, 2.0f}), stripe,
                     {0.0f, 0.01f, 4.0f * static_cast<float>(i)});
    }
}

// The lawn around the arena and the kitchen, striped like a pitch; the palettes recolour it with
// every level. Kept outside the sand, where no zombie walks on it.
void AddLawn(Engine::Scene& scene) {
    constexpr float kSize = 160.0f;
    constexpr float kDepth = -0.05f;
    static const auto grass = LitColour("Grass", {0.45f, 0.72f, 0.38f, 1.0f});
    static const auto stripe = LitColour("GrassStripe", {0.5f, 0.78f, 0.42f, 1.0f});
    Engine::SceneObject& lawn = scene.CreateObject("Lawn");
    lawn.GetTransform().Position({0.0f, kDepth, 0.0f});
    lawn.AddComponent<Engine::MeshRenderer>(Mesh::Plane({kSize, kSize}), grass);
    for (int i = -9; i <= 9; ++i) {
        AddMeshChild(lawn, "Lawn Stripe", Mesh::Box({kSize, 0.02f, 4.0f}), stripe,
                     {0.0f, 0.0f, 8.0f * static_cast<float>(i)});
    }
}

void AddWall(Engine::Scene& scene, glm::vec3 centre, glm::vec3 size) {
    static const auto hedge = LitColour("Hedge", {0.25f, 0.5f, 0.25f, 1.0f});
    Engine::SceneObject& wall = scene.CreateObject("Wall");
    wall.GetTransform().Position(centre);
    wall.AddComponent<Engine::Collider>().SetBox(size);
    wall.AddComponent<Engine::MeshRenderer>(Mesh::Box(size), hedge);
}

void AddBounds(Engine::Scene& scene) {
    const float edge = kArenaHalf + 0.5f;
    const float y = kWallHeight * 0.5f;
    const float length = 2 * kArenaHalf + 2.0f;
    AddWall(scene, {edge, y, 0}, {1, kWallHeight, length});
    AddWall(scene, {-edge, y, 0}, {1, kWallHeight, length});
    AddWall(scene, {0, y, edge}, {length, kWallHeight, 1});
    AddWall(scene, {0, y, -edge}, {length, kWallHeight, 1});
}

Game::TriggerZone& AddFinish(Engine::Scene& scene) {
    static const auto glow = UnlitColour("FinishGlow", {0.3f, 1.0f, 0.5f, 1.0f});
    Engine::SceneObject& finish = scene.CreateObject("Finish");
    finish.GetTransform().Position(kFinishPosition);
    auto& volume = finish.AddComponent<Engine::Collider>();
    volume.SetBox({3.0f, 2.0f, 3.0f}, {0.0f, 1.0f, 0.0f});
    volume.isTrigger = true;
    AddMeshChild(finish, "Ring", Mesh::Torus(1.4f, 0.12f, 32, 8), glow, {0.0f, 0.1f, 0.0f});
    AddMeshChild(finish, "Flag pole", Mesh::Cylinder(0.06f, 3.0f, 8), glow, {1.4f, 1.5f, 0.0f});
    AddMeshChild(finish, "Flag", Mesh::Box({0.9f, 0.6f, 0.05f}), glow, {1.85f, 2.7f, 0.0f});
    Engine::SceneObject& label = scene.CreateObject("Finish Text", &finish.GetTransform());
    label.GetTransform().LocalPosition({0.0f, 3.6f, 0.0f});
    auto& text = label.AddComponent<Engine::WorldText>();
    text.text = "EXIT";
    text.size = 0.9f;
    text.color = {0.3f, 1.0f, 0.5f, 1.0f};
    auto& zone = finish.AddComponent<Game::TriggerZone>();
    zone.targetTag = "Player";
    finish.SetActive(false);
    return zone;
}

Game::EnemySpawner& AddSpawner(Engine::Scene& scene, Content& content) {
    Engine::SceneObject& object = scene.CreateObject("EnemySpawner");
    auto& spawner = object.AddComponent<Game::EnemySpawner>();
    spawner.enemyPrefab = &content.templates.Get("Enemy");
    spawner.moneyPrefab = &content.templates.Get(kMoneyTemplate);
    spawner.foodPrefab = &content.templates.Get(kFoodPickupTemplate);
    spawner.puffPrefab = &content.templates.Get(kPuffTemplate);
    spawner.comboPrefab = &content.templates.Get(kComboTemplate);
    spawner.areaSizeHalf = kArenaHalf - 1.0f;
    spawner.spawnMinDist = kSpawnNearest;
    spawner.spawnMaxDist = kSpawnFarthest;
    spawner.levelSettings = &content.assets.Get<Game::LevelSettings>("LevelSettings");
    spawner.stats = &content.assets.Get<Game::PlayerStats>("PlayerStats");
    spawner.onLevelCleared.AddPersistentListener(
        [&content] { PlayEffect(content, "SfxLevelCleared"); });
    return spawner;
}

}  // namespace

Arena AddArena(Engine::Scene& scene, Content& content, Engine::Joystick& joystick) {
    AddLawn(scene);
    AddGround(scene);
    AddBounds(scene);
    Game::TriggerZone& finish = AddFinish(scene);
    PlayerCharacter player =
        AddPlayerCharacter(scene, content, joystick, finish.GetTransform(), kPlayerStart);
    Game::EnemySpawner& spawner = AddSpawner(scene, content);
    return {player, spawner, finish};
}

}  // namespace App
