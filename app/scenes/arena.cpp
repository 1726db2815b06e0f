#include "app/scenes/arena.h"

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "app/scenes/effect_templates.h"
#include "app/scenes/scene_parts.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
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

// The sand in one mesh of flat faces, coloured per face, so that every pixel of the floor is
// shaded once: a checker of `tile` squares, sand and stripe, inside a band of `band` along the
// walls. The grid's lines run through the band too, so that neighbouring faces share whole edges
// and no T-junction leaves a crack of sky between them.
std::shared_ptr<Mesh> Floor(float half, float tile, float band, glm::vec4 sand, glm::vec4 stripe,
                            glm::vec4 edge) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Floor";
    Engine::MeshBuilder build(*mesh);
    const int tiles = static_cast<int>(std::round(2.0f * (half - band) / tile));
    std::vector<float> lines{-half};
    for (int i = 0; i <= tiles; ++i)
        lines.push_back(-half + band + tile * static_cast<float>(i));
    lines.push_back(half);
    const int cells = static_cast<int>(lines.size()) - 1;
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            const glm::vec2 low(lines[column], lines[row]);
            const glm::vec2 high(lines[column + 1], lines[row + 1]);
            const glm::vec2 centre = (low + high) * 0.5f;
            const glm::vec2 extent = (high - low) * 0.5f;
            build.Face({centre.x, 0.0f, centre.y}, {0, 1, 0}, {extent.x, 0, 0}, {0, 0, extent.y});
            const bool inBand = row == 0 || column == 0 || row == cells - 1 || column == cells - 1;
            // The checker starts with a stripe in the inner corner at the least x and z.
            const glm::vec4 colour = inBand ? edge : (row + column) % 2 == 0 ? stripe : sand;
            mesh->colors.resize(mesh->positions.size(), colour);
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> Stripes(float length, float width, float pitch, int count) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Stripes";
    Engine::MeshBuilder build(*mesh);
    for (int i = -count; i <= count; ++i) {
        build.Face({0.0f, 0.0f, pitch * static_cast<float>(i)}, {0, 1, 0}, {length * 0.5f, 0, 0},
                   {0, 0, width * 0.5f});
    }
    return mesh;
}

void AddGround(Engine::Scene& scene) {
    // Sand, so that the green of the zombies stands out, in big tiles so that running shows
    // on screen, with a darker band along the walls. The faces carry the colours.
    static const auto white = LitColour("Sand", glm::vec4(1.0f));
    static const auto floor = Floor(kArenaHalf, 4.0f, 1.0f, {0.86f, 0.76f, 0.56f, 1.0f},
                                    {0.91f, 0.83f, 0.64f, 1.0f}, {0.76f, 0.64f, 0.45f, 1.0f});
    Engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.AddComponent<Engine::MeshRenderer>(floor, white);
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
    AddMeshChild(lawn, "Lawn Stripes", Stripes(kSize, 4.0f, 8.0f, 9), stripe, {0.0f, 0.01f, 0.0f});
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

struct Finish {
    Game::TriggerZone& zone;
    Engine::WorldText& label;
};

Finish AddFinish(Engine::Scene& scene) {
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
    text.outlineColor = {0.04f, 0.16f, 0.06f, 0.95f};
    auto& zone = finish.AddComponent<Game::TriggerZone>();
    zone.targetTag = "Player";
    finish.SetActive(false);
    return {zone, text};
}

Game::EnemySpawner& AddSpawner(Engine::Scene& scene, Content& content) {
    Engine::SceneObject& object = scene.CreateObject("EnemySpawner");
    auto& spawner = object.AddComponent<Game::EnemySpawner>();
    spawner.enemyPrefab = &content.templates.Get("Enemy");
    spawner.moneyPrefab = &content.templates.Get(kMoneyTemplate);
    spawner.foodPrefab = &content.templates.Get(kFoodPickupTemplate);
    spawner.puffPrefab = &content.templates.Get(kPuffTemplate);
    spawner.comboPrefab = &content.templates.Get(kComboTemplate);
    spawner.comboTextOffset = kComboBeside;
    spawner.areaSizeHalf = kArenaHalf - 1.0f;
    spawner.openingCalm = kOpeningCalm;
    spawner.activeLimit = kActiveLimit;
    spawner.spawnMinDist = kSpawnNearest;
    spawner.spawnMaxDist = kSpawnFarthest;
    spawner.levelSettings = &content.assets.Get<Game::LevelSettings>("LevelSettings");
    spawner.stats = &content.assets.Get<Game::PlayerStats>("PlayerStats");
    spawner.onLevelCleared.AddPersistentListener(
        [&content] { PlayEffect(content, "SfxLevelCleared"); });
    return spawner;
}

}  // namespace

// Trees and bushes on the lawn beyond the walls: looks only, no collider, outside the play.
void AddProps(Engine::Scene& scene) {
    static const auto trunk = LitColour("Trunk", {0.45f, 0.3f, 0.18f, 1.0f});
    static const auto leaves = LitColour("Leaves", {0.25f, 0.55f, 0.28f, 1.0f});
    static const auto bloom = LitColour("Bloom", {0.95f, 0.55f, 0.65f, 1.0f});
    static const auto stem = Mesh::Cylinder(0.25f, 1.6f, 8);
    static const auto crown = Mesh::Cone(1.3f, 2.6f, 8);
    static const auto bush = Mesh::Sphere(0.9f, 10);
    Engine::SceneObject& props = scene.CreateObject("Props");
    const float ring = kArenaHalf + 4.0f;
    for (int i = 0; i < 16; ++i) {
        const float along = -kArenaHalf + 3.0f + 6.2f * static_cast<float>(i / 2);
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Both side lawns, staggered so that no row looks planted by a ruler.
        const glm::vec3 at(side * (ring + static_cast<float>(i % 3)), 0.0f, along + side);
        if (i % 3 == 1) {
            AddMeshChild(props, "Bush", bush, i % 2 ? bloom : leaves, at + glm::vec3(0, 0.5f, 0),
                         {1.2f, 0.8f, 1.2f});
            continue;
        }
        Engine::SceneObject& tree =
            AddMeshChild(props, "Tree", stem, trunk, at + glm::vec3(0, 0.8f, 0));
        AddMeshChild(tree, "Crown", crown, leaves, {0.0f, 2.0f, 0.0f});
        AddBlobShadow(tree, 1.4f, -0.77f);
    }
}

Arena AddArena(Engine::Scene& scene, Content& content, Engine::Joystick& joystick) {
    AddLawn(scene);
    AddProps(scene);
    AddGround(scene);
    AddBounds(scene);
    const Finish finish = AddFinish(scene);
    PlayerCharacter player =
        AddPlayerCharacter(scene, content, joystick, finish.zone.GetTransform(), kPlayerStart);
    Game::EnemySpawner& spawner = AddSpawner(scene, content);
    return {player, spawner, finish.zone, finish.label};
}

}  // namespace App
