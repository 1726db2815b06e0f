/*
 * Builds a playable arena in a headless world, lets a test open a level and advance it frame by
 * frame, and reads the result back from the live objects. Construction runs from the data assets
 * to the templates and then to the scene objects, since the later steps keep pointers into the
 * earlier ones. After that a caller uses Open, then Step, and asks Outcome, Enemies or Pickups
 * between steps. Those readers look at the spawner and gun directly, so they show the state as of
 * the last frame. EnergyChain needs no arena and works from the loaded level and player data
 * alone.
 */
#include "tests/support/arena_rig.h"

#include <algorithm>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/process_state.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/tweens.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/blend_shape_generators.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/ui_image.h"
#include "game/characters/characters.h"
#include "game/enemies/input_ai.h"
#include "game/grid/food_type.h"
#include "game/grid/item_names.h"
#include "game/levels/enemy_preset.h"
#include "game/levels/level_settings.h"
#include "game/pickups/i_pickup.h"
#include "game/pickups/pickup_food.h"
#include "game/pickups/pickup_money.h"
#include "game/shooting/bullet_target_locked.h"
#include "game/shooting/gun_system.h"
#include "game/shooting/targeting_system.h"
#include "game/spawning/enemy_progress_bar.h"
#include "game/spawning/enemy_spawner.h"
#include "game/stats/player_stats.h"
#include "tests/support/short_effect.h"

namespace TestSupport {
namespace {

constexpr glm::vec3 kBarrel{0.2f, 1.0f, 0.5f};
// Player and enemies share this capsule radius through AddBody.
constexpr float kBodyRadius = 0.38f;
constexpr float kWallHeight = 1.2f;
// A pickup whose root has left the ground is flying to the player.
constexpr float kGroundLevel = 0.3f;

std::shared_ptr<Engine::Mesh> SwellingBox() {
    std::shared_ptr<Engine::Mesh> mesh = Engine::Mesh::Box();
    mesh->blendShapes = {Engine::MakeSwellShape(*mesh)};
    return mesh;
}

Engine::SceneObject& Child(Engine::SceneObject& root, const char* name, bool active = true) {
    Engine::SceneObject& child = root.Scene().CreateObject(name, &root.GetTransform());
    child.SetActive(active);
    return child;
}

Engine::Ref<Engine::ParticleSystem> Effect(Engine::SceneObject& root, const char* name) {
    Engine::SceneObject& effect = Child(root, name);
    auto& system = effect.AddComponent<Engine::ParticleSystem>();
    // Cleared before the object is switched off, so that activating the effect later does not
    // start the particles by itself.
    system.playOnEnable = false;
    effect.SetActive(false);
    return Engine::Ref<Engine::ParticleSystem>(system);
}

void AddBody(Engine::SceneObject& object, float radius) {
    auto& body = object.AddComponent<Engine::Body>();
    // Contacts must not tip the capsule over, and the rig makes no floor collider, so gravity
    // would pull the body out of the arena.
    body.FreezeRotation(true);
    body.useGravity = false;
    // The centre sits at half of the 1.8 height, so the root's position marks the feet rather than
    // the middle.
    object.AddComponent<Engine::Collider>().SetCapsule(radius, 1.8f, {0.0f, 0.9f, 0.0f});
}

void BuildEnemy(Engine::SceneObject& root, float detectDistance) {
    AddBody(root, kBodyRadius);
    auto& skin = root.AddComponent<Engine::SkinnedMeshRenderer>(
        SwellingBox(), std::make_shared<Engine::Material>("EnemySkin"));
    // The player carries a Characters component as well; this flag sets the enemy's apart.
    root.AddComponent<Game::Characters>().isEnemy = true;
    auto& ai = root.AddComponent<Game::InputAI>();
    ai.detectDistance = detectDistance;
    ai.skinnedMeshRenderer = Engine::Ref<Engine::SkinnedMeshRenderer>(skin);
    ai.foods.emplace_back(Child(root, "Food", false));
}

void BuildBullet(Engine::SceneObject& root, float speed) {
    auto& trigger = root.AddComponent<Engine::Collider>();
    // The bullet flies at ground height; its volume rides at the height of an enemy's body.
    trigger.SetSphere(0.25f, {0.0f, 0.95f, 0.0f});
    trigger.isTrigger = true;
    auto& shot = root.AddComponent<Game::BulletTargetLocked>();
    shot.speed = speed;
    shot.muzzleParticle = Effect(root, "Muzzle");
    shot.impactParticle = Effect(root, "Impact");
    shot.meshList.emplace_back(Child(root, "Look", false));
}

// The pickup sits on a child of the flying root, with the trigger that the player touches.
template <class P>
P& BuildPickup(Engine::SceneObject& root, Game::PlayerStats& stats) {
    Engine::SceneObject& child = Child(root, "Pickup");
    auto& trigger = child.AddComponent<Engine::Collider>();
    trigger.SetSphere(0.5f, {0.0f, 0.5f, 0.0f});
    trigger.isTrigger = true;
    P& pickup = child.AddComponent<P>();
    // The component sits on the child but has to move the whole drop, so it is given the root's
    // transform.
    pickup.root = Engine::Ref<Engine::Transform>(root.GetTransform());
    pickup.stats = &stats;
    // Returned with its concrete type so that MakeTemplates can fill in the one prefab field that
    // differs between money and food.
    return pickup;
}

}  // namespace

ArenaRig::ArenaRig(const std::filesystem::path& assetFolder, const PlayerSettings& player,
                   std::uint64_t seed) {
    // State kept per process would otherwise carry over from an earlier rig in the same test
    // program.
    Engine::ProcessState::ResetAll();
    LoadAssets(assetFolder);
    world_ = std::make_unique<Engine::World>(seed);
    world_->AddSystem<Engine::PhysicsWorld>();
    scene_ = &world_->CreateScene("Arena");
    // The scene starts while empty, so later objects join a running scene. MakePlayer and
    // MakeSpawner therefore keep theirs inactive until the wiring is done.
    world_->StartScene(*scene_);
    MakeTemplates(player);
    MakeWalls(player.arenaHalf);
    MakePlayer(player);
    MakeSpawner(player);
    Step(1);
}

ArenaRig::~ArenaRig() {
    // The world goes first, by hand, because members are destroyed only after this body: the reset
    // below must come after the components' teardown, not before it.
    world_.reset();
    Engine::ProcessState::ResetAll();
}

void ArenaRig::LoadAssets(const std::filesystem::path& folder) {
    assets.RegisterKind<Game::PlayerStats>("PlayerStats");
    assets.RegisterKind<Game::EnemyPreset>("EnemyPreset");
    assets.RegisterKind<Game::LevelSettings>("LevelSettings");
    assets.RegisterKind<Game::ItemNames>("ItemNames");
    assets.LoadFolder(folder);
    assets.LoadFolder(folder / "levels");
    // Both pointers are borrowed from the registry. Open and the tests write through them, so a
    // change lasts as long as the rig.
    stats = &assets.Get<Game::PlayerStats>("PlayerStats");
    levels = &assets.Get<Game::LevelSettings>("LevelSettings");
}

void ArenaRig::MakeTemplates(const PlayerSettings& player) {
    // The builders outlive this call, so the numbers are captured by value; the settings may be a
    // temporary default argument.
    templates.Add("Enemy", [detect = player.detectDistance](Engine::SceneObject& root) {
        BuildEnemy(root, detect);
    });
    templates.Add("Bullet", [speed = player.bulletSpeed](Engine::SceneObject& root) {
        BuildBullet(root, speed);
    });
    // The builders of Money and FoodDrop keep this template's address, so it has to stay in place
    // while further templates are added.
    const Engine::Template& puff =
        templates.Add("Puff", [](Engine::SceneObject& root) { root.AddComponent<ShortEffect>(); });
    templates.Add("Combo",
                  [](Engine::SceneObject& root) { root.AddComponent<Engine::WorldText>(); });
    templates.Add("Money", [this, &puff](Engine::SceneObject& root) {
        BuildPickup<Game::PickupMoney>(root, *stats).coinPrefab = &puff;
    });
    templates.Add("FoodDrop", [this, &puff](Engine::SceneObject& root) {
        BuildPickup<Game::PickupFood>(root, *stats).collectPrefab = &puff;
    });
}

void ArenaRig::MakePlayer(const PlayerSettings& settings) {
    Engine::SceneObject& object = Create("Player");
    // Inactive until the last line, so that no component is enabled while its pointers are still
    // unset.
    object.SetActive(false);
    object.GetTransform().Position(settings.start);
    AddBody(object, kBodyRadius);
    stick = &object.AddComponent<StickInput>();
    auto& character = object.AddComponent<Game::Characters>();
    character.speed = settings.speed;
    character.turn = settings.turn;
    character.acceleration = settings.acceleration;
    Engine::SceneObject& muzzle = Create("Barrel", &object);
    // A local offset, so the barrel follows the player's position and turning.
    muzzle.GetTransform().LocalPosition(kBarrel);
    barrel_ = &muzzle.GetTransform();
    targeting = &object.AddComponent<Game::TargetingSystem>();
    gun = &object.AddComponent<Game::GunSystem>();
    gun->stats = stats;
    gun->bulletPrefab = &templates.Get("Bullet");
    gun->gunBarel = Engine::Ref<Engine::Transform>(*barrel_);
    player_ = &object.GetTransform();
    object.SetActive(true);
}

void ArenaRig::MakeWalls(float half) {
    // The walls are 1 thick, so centring them half a unit out puts the inner face exactly at
    // `half`: for 25 the centre is 25.5 and the wall spans 25 to 26. The length is then 52, from
    // -26 to 26, which closes the corners.
    const float edge = half + 0.5f;
    const float length = 2.0f * half + 2.0f;
    const glm::vec3 walls[][2] = {{{edge, 0, 0}, {1, 0, length}},
                                  {{-edge, 0, 0}, {1, 0, length}},
                                  {{0, 0, edge}, {length, 0, 1}},
                                  {{0, 0, -edge}, {length, 0, 1}}};
    for (const auto& wall : walls) {
        Engine::SceneObject& object = Create("Wall");
        // The table leaves y at 0; raising the centre by half the height stands the wall on the
        // ground, from 0 to 1.2.
        object.GetTransform().Position(wall[0] + glm::vec3(0.0f, kWallHeight * 0.5f, 0.0f));
        object.AddComponent<Engine::Collider>().SetBox(wall[1] +
                                                       glm::vec3(0.0f, kWallHeight, 0.0f));
    }
}

void ArenaRig::MakeSpawner(const PlayerSettings& settings) {
    Engine::SceneObject& bar = Create("EnemyBar");
    auto& image = bar.AddComponent<Engine::UiImage>();
    image.type = Engine::ImageType::Filled;
    bar.AddComponent<Game::EnemyProgressBar>().image = Engine::Ref(image);

    Engine::SceneObject& object = Create("Spawner");
    object.SetActive(false);
    spawner = &object.AddComponent<Game::EnemySpawner>();
    spawner->enemyPrefab = &templates.Get("Enemy");
    spawner->moneyPrefab = &templates.Get("Money");
    spawner->foodPrefab = &templates.Get("FoodDrop");
    spawner->puffPrefab = &templates.Get("Puff");
    spawner->comboPrefab = &templates.Get("Combo");
    spawner->levelSettings = levels;
    spawner->stats = stats;
    // One unit inside the walls leaves room for the body radius of 0.38. With the default of 25
    // this is 24, which is also what HalfSize returns.
    spawner->areaSizeHalf = settings.arenaHalf - 1.0f;
    spawner->spawnMinDist = settings.spawnNearest;
    spawner->spawnMaxDist = settings.spawnFarthest;
    object.SetActive(true);
}

Engine::SceneObject& ArenaRig::Create(const char* name, Engine::SceneObject* parent) {
    return scene_->CreateObject(name, parent != nullptr ? &parent->GetTransform() : nullptr);
}

void ArenaRig::Open(int level, std::int32_t energy) {
    levels->level = level;
    stats->ClearInventory();
    int slot = 0;
    // Splits the energy into powers of two, since an item of level n is worth 2^n. An energy of 13
    // puts levels 0, 2 and 3 into slots 0, 1 and 2, worth 1 + 4 + 8. Bit 31 is the sign and is not
    // read; an energy of 0 leaves the grid empty.
    for (std::int32_t bit = 0; bit < 31; ++bit) {
        if ((energy >> bit & 1) != 0)
            stats->SetSlot(slot++, Game::FoodType::SOLID, bit);
    }
    // Enabling the gun recomputes the energy from the grid, as the arena phase does.
    gun->SetEnabled(false);
    gun->SetEnabled(true);
    // Comes after the level index and the energy are set, so that the fight begins with both in
    // place.
    spawner->ActivateEnemies();
    targeting->ActivatePlayer();
}

void ArenaRig::Step(int frames) {
    // Each tick has the same fixed length whatever the machine's speed: 50 frames are one
    // simulated second.
    for (int i = 0; i < frames; ++i)
        world_->Tick(kFrame);
}

ArenaOutcome ArenaRig::Outcome() const {
    // Checked before the gun, so a last shot that clears the level and also empties the gun counts
    // as cleared.
    if (spawner->levelCompleted)
        return ArenaOutcome::CLEARED;
    return gun->isEmpty ? ArenaOutcome::LOST : ArenaOutcome::PLAYING;
}

glm::vec3 ArenaRig::PlayerPosition() const {
    return player_->Position();
}

std::vector<ArenaRig::Sighting> ArenaRig::Enemies() const {
    std::vector<Sighting> seen;
    std::vector<const Game::InputAI*> listed;
    const glm::vec3 player = PlayerPosition();
    for (const auto& entry : spawner->aiList) {
        const Game::InputAI* ai = entry.TryGet();
        // A killed clone spawned again stands in the list twice.
        if (ai == nullptr || !ai->Object().ActiveSelf() || ai->playerDir < 0.0f ||
            std::find(listed.begin(), listed.end(), ai) != listed.end())
            continue;
        listed.push_back(ai);
        const glm::vec3 at = ai->GetTransform().Position();
        // Height is left out, so only the distance along the ground decides. The limit is
        // inclusive and is the enemy's own detectDistance.
        const float ground = glm::length(glm::vec2(at.x - player.x, at.z - player.z));
        seen.push_back({at, ground <= ai->detectDistance});
    }
    return seen;
}

std::vector<glm::vec3> ArenaRig::Pickups() const {
    std::vector<glm::vec3> found;
    // Drops are looked for among the spawner's children, where the pickup component sits one level
    // below the drop's root. Inactive drops are passed over.
    for (const Engine::Transform* child : spawner->GetTransform().Children()) {
        const Engine::SceneObject& drop = child->Object();
        const glm::vec3 at = child->Position();
        if (drop.ActiveSelf() && at.y < kGroundLevel &&
            drop.GetComponentInChildren<Game::IPickup>() != nullptr)
            found.push_back(at);
    }
    return found;
}

float ArenaRig::HalfSize() const {
    return spawner->areaSizeHalf;
}

// Energy only grows from level to level, and money short of a full price is carried on. With 500
// to start and a price of 200, the first entry is 2 with 100 left; drops of 350 make 450, so the
// second entry is 4 with 50 left. `price` must not be 0.
std::vector<std::int32_t> EnergyChain(const Game::LevelSettings& levels,
                                      const Game::PlayerStats& stats, int price) {
    std::vector<std::int32_t> energies;
    std::int32_t money = stats.startScore;
    std::int32_t energy = 0;
    for (const Game::LevelSettings::Level& level : levels.levelList) {
        energy += money / price;
        money %= price;
        // Recorded before this level's drops are added, as those can only be spent ahead of the
        // next level.
        energies.push_back(energy);
        for (const Game::EnemyPreset* preset : level.presetList)
            money += preset->drop;
    }
    return energies;
}

}  // namespace TestSupport
