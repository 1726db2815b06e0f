/*
 * Builds a headless arena in which enemy, bullet and player code runs against a stepped physics
 * world, while events are written to one ordered log that tests compare. The constructor wires the
 * stats, registers the two templates and then builds the player, whose gun needs the bullet
 * template to exist already. Spawn and Fire draw clones from the object pool and set them up for
 * use, and Step advances the world by fixed frames. The listeners capture the rig itself, so the
 * log, the stats and the counts must stay at one address while the world runs.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/platform/haptics.h"
#include "engine/render/blend_shape_generators.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/characters/characters.h"
#include "game/enemies/input_ai.h"
#include "game/levels/enemy_preset.h"
#include "game/shooting/bullet_target_locked.h"
#include "game/shooting/gun_system.h"
#include "game/shooting/targeting_system.h"
#include "game/stats/player_stats.h"
#include "tests/game/characters/character_rig.h"
#include "tests/game/pickups/pickup_rig.h"
#include "toolkit/pooling/object_pooling.h"

namespace EnemyTests {

using Log = PickupTests::Log;

/// What the player is built with.
struct PlayerOptions {
    // Without the gun or the targeting, the rig's matching pointer stays null, so a test that
    // turns one off must not dereference it.
    bool withGun = true;
    bool withTargeting = true;
    /// The character's turn rate; 0 keeps the player facing +z for aim tests.
    float turn = 5.0f;
};

/// A headless arena with real physics: a player character (with targeting and gun unless told
/// otherwise) at the origin facing +z, an enemy template and a bullet template cloned through
/// the pool, and one ordered log of what the player would notice.
class ArenaRig {
public:
    // Seconds per frame handed to the world, so 50 steps make one second; a test turns frames into
    // distance with it, e.g. 30 frames at speed 2 is at most 1.2 units.
    static constexpr float kFrame = 0.02f;
    // Offset of the barrel in the player's local space. It moves and turns with the player because
    // the barrel is parented to it.
    static constexpr glm::vec3 kBarrel{0.2f, 1.0f, 0.5f};

    // The preset is filled before anything can spawn, since Spawn hands out its address by default
    // and enemies read their toughness, speed and skin from it.
    explicit ArenaRig(const PlayerOptions& options = {}) {
        Engine::Haptics::SetBackend(std::make_shared<PickupTests::LoggingHaptics>(log));
        preset.name = "Blob";
        preset.texture = "blob_skin";
        preset.hp = 3;
        preset.damage = 10;
        preset.speed = 2.0f;
        WireStats();
        enemy = &templates.Add("Enemy", [this](Engine::SceneObject& root) { BuildEnemy(root); });
        // Must come before the player is built: AddGun copies this pointer into the gun, and a
        // later registration would leave the gun holding null.
        bullet = &templates.Add("Bullet", [this](Engine::SceneObject& root) { BuildBullet(root); });
        // The callback runs while the character is being assembled, which lets the turn rate and
        // the shooting components be set on the same object.
        player = rig.Build({}, [&](CharacterTests::CharacterParts& parts) {
            parts.character->turn = options.turn;
            AddShooting(parts, options);
        });
        stats.value = 10;
    }

    // The world's end runs hooks that write into members declared after it.
    ~ArenaRig() { rig.world.EndWorld(); }
    // Copying is ruled out because the builders and listeners hold this rig's address, and a
    // copy's events would land in the first rig's log.
    ArenaRig(const ArenaRig&) = delete;
    ArenaRig& operator=(const ArenaRig&) = delete;

    /// An enemy through the pool, given the preset and the spawner's callbacks, as spawning does.
    Game::InputAI& Spawn(const glm::vec3& at, Game::EnemyPreset* kind = nullptr) {
        // The quaternion is given w first, so (1, 0, 0, 0) is no rotation and the clone faces +z.
        Engine::SceneObject& clone =
            Halvorn::ObjectPooling::ObjectPooling::Instantiate(*enemy, at, glm::quat(1, 0, 0, 0));
        auto& ai = *clone.GetComponent<Game::InputAI>();
        // Done on each spawn, not just for a fresh clone, because the pool may hand back a used
        // one that still carries its former preset.
        ai.SetEnemyPreset(kind != nullptr ? kind : &preset);
        SetCallbacks(ai);
        return ai;
    }

    /// A bullet through the pool at `at`, fired at `target` with `damage`.
    Game::BulletTargetLocked& Fire(const glm::vec3& at, Engine::Transform& target,
                                   std::int32_t damage) {
        // The barrel exists even in an arena without a gun, so a bullet can be fired by hand in
        // either kind.
        Engine::SceneObject& clone =
            Halvorn::ObjectPooling::ObjectPooling::Instantiate(*bullet, at, glm::quat(1, 0, 0, 0));
        auto& shot = *clone.GetComponent<Game::BulletTargetLocked>();
        shot.Setup(target, damage, *barrel);
        // Assignment replaces the callback of a reused bullet, so one impact writes one line
        // however often the clone has been fired.
        shot.onImpact = [this] { log.push_back("impact"); };
        return shot;
    }

    /// Keeps the targeting system from ever choosing a target.
    void HoldFire() {
        // An arena without targeting has nothing to hold back, so the call does nothing there.
        if (targeting != nullptr)
            targeting->shootDistance = 0.0f;
    }
    void Step(int frames = 1) { rig.world.Step(frames, kFrame); }
    Engine::World& World() { return rig.world.World(); }
    Engine::Transform& PlayerTransform() const { return player.Transform(); }
    /// A plain object at `at` put into the shared list, as a chasing enemy's transform would be.
    Engine::Transform& Marker(const std::string& name, const glm::vec3& at) {
        // The marker has no enemy component, so nothing in the rig takes it out of the shared list
        // again; a test that needs it gone must remove it.
        Engine::Transform& marker = rig.world.Create(name).GetTransform();
        marker.Position(at);
        AiList().emplace_back(marker);
        return marker;
    }
    // The list is reached through a static function and so does not belong to one arena; tests
    // read and edit the very list the enemies use.
    static Game::InputAI::AiList& AiList() { return Game::InputAI::GetAiList(); }
    /// Lines of the log that start with `prefix`.
    std::vector<std::string> Lines(const std::string& prefix) const {
        // Searching backwards from position 0 can match only at the start, so "onLeave" finds
        // "onLeave Blob" but "impact" does not find "onImpactSound". The order of the log is kept.
        std::vector<std::string> found;
        for (const std::string& line : log)
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        return found;
    }

    CharacterTests::CharacterRig rig;
    Log log;
    // The gun holds a pointer to these stats, so a change made by a test is what the gun sees.
    Game::PlayerStats stats;
    Game::EnemyPreset preset;
    Engine::TemplateRegistry templates;
    const Engine::Template* enemy = nullptr;
    const Engine::Template* bullet = nullptr;
    CharacterTests::CharacterParts player;
    Engine::Transform* barrel = nullptr;
    Game::TargetingSystem* targeting = nullptr;
    Game::GunSystem* gun = nullptr;
    /// The bullet fired last.
    Game::BulletTargetLocked* lastShot = nullptr;
    /// How many food props new enemy clones carry, and how many looks new bullets have.
    int foodCount = 2;
    // Read when a bullet is built, like the food count for enemies. Change it before the clone is
    // made; a clone the pool reuses keeps the props it has.
    int lookCount = 3;
    // Copied into a bullet as it is built, so a new value does not reach bullets that already
    // exist.
    float bulletSpeed = 10.0f;

private:
    // The new value goes into the log line, so a test can follow each change of energy and its
    // place among the other events.
    void WireStats() {
        stats.onEmpty.AddPersistentListener([this] { log.push_back("empty"); });
        stats.onValueUpdate.AddPersistentListener(
            [this] { log.push_back("energy " + std::to_string(stats.value)); });
    }

    // Sets the callbacks by assignment, unlike the persistent listeners added in the builders. A
    // clone that is spawned again therefore still reports each event once.
    void SetCallbacks(Game::InputAI& ai) {
        ai.onHit = [this](Game::InputAI&) { log.push_back("onHit"); };
        ai.onKill = [this](Game::InputAI&, Game::EnemyPreset* p) { Told("onKill", p); };
        ai.onLeave = [this](Game::InputAI&, Game::EnemyPreset* p) { Told("onLeave", p); };
        ai.onRespawn = [this](Game::InputAI&, Game::EnemyPreset* p) { Told("onRespawn", p); };
    }
    // Joins the event and the preset's name, giving "onKill Blob", or "onKill none" when no preset
    // came with the call.
    void Told(const std::string& what, const Game::EnemyPreset* p) {
        log.push_back(what + " " + (p != nullptr ? p->name : std::string("none")));
    }

    void AddShooting(CharacterTests::CharacterParts& parts, const PlayerOptions& options) {
        // Created whatever the options say, since both Fire and AddGun dereference the barrel; it
        // has to precede AddGun.
        Engine::SceneObject& muzzle = parts.object->Scene().CreateObject("Barrel");
        muzzle.GetTransform().SetParent(&parts.Transform(), false);
        muzzle.GetTransform().LocalPosition(kBarrel);
        barrel = &muzzle.GetTransform();
        if (options.withTargeting)
            AddTargeting(*parts.object);
        if (options.withGun)
            AddGun(*parts.object);
    }
    void AddTargeting(Engine::SceneObject& object) {
        targeting = &object.AddComponent<Game::TargetingSystem>();
        targeting->onActivate.AddPersistentListener([this] { log.push_back("onActivate"); });
        targeting->onDisable.AddPersistentListener([this] { log.push_back("onDisable"); });
    }
    void AddGun(Engine::SceneObject& object) {
        // The stats and the bullet template are lent as raw pointers and remain owned by the rig.
        gun = &object.AddComponent<Game::GunSystem>();
        gun->stats = &stats;
        gun->bulletPrefab = bullet;
        gun->gunBarel = Engine::Ref<Engine::Transform>(*barrel);
        gun->onAmmoEmpty.AddPersistentListener([this] { log.push_back("onAmmoEmpty"); });
        gun->onDamage.AddPersistentListener([this] { log.push_back("onDamage"); });
        gun->onTransition.AddPersistentListener([this] { log.push_back("onTransition"); });
    }

    // A box with one blend shape at index 0, the index tests use to read the enemy's swelling. The
    // shape is derived from the mesh's own geometry, so it is made after the box.
    static std::shared_ptr<Engine::Mesh> SwellingBox() {
        std::shared_ptr<Engine::Mesh> mesh = Engine::Mesh::Box();
        mesh->blendShapes = {Engine::MakeSwellShape(*mesh)};
        return mesh;
    }

    void BuildEnemy(Engine::SceneObject& root) {
        auto& body = root.AddComponent<Engine::Body>();
        // Contacts can push the enemy but not tip it over, and without gravity it stays at the
        // height a test gives it without needing a floor.
        body.FreezeRotation(true);
        body.useGravity = false;
        // The centre lies at half the 1.8 height, which puts the enemy's origin at its feet.
        root.AddComponent<Engine::Collider>().SetCapsule(0.3f, 1.8f, {0, 0.9f, 0});
        auto& skin = root.AddComponent<Engine::SkinnedMeshRenderer>(
            SwellingBox(), std::make_shared<Engine::Material>("EnemySkin"));
        root.AddComponent<Game::Characters>().isEnemy = true;
        auto& ai = root.AddComponent<Game::InputAI>();
        ai.skinnedMeshRenderer = Engine::Ref<Engine::SkinnedMeshRenderer>(skin);
        // A count of 0 leaves the list empty, which a test uses to provoke the failure on feeding.
        for (int i = 0; i < foodCount; ++i)
            ai.foods.emplace_back(Prop(root, "Food" + std::to_string(i)));
        ai.onAgro.AddPersistentListener([this] { log.push_back("onAgro"); });
        ai.onDestroy.AddPersistentListener([this] { log.push_back("onDestroy"); });
    }

    void BuildBullet(Engine::SceneObject& root) {
        auto& trigger = root.AddComponent<Engine::Collider>();
        trigger.SetSphere(0.2f);
        // A trigger reports overlaps without pushing, so a bullet does not shove what it hits.
        trigger.isTrigger = true;
        auto& shot = root.AddComponent<Game::BulletTargetLocked>();
        shot.speed = bulletSpeed;
        shot.muzzleParticle = Effect(root, "Muzzle", {0.0f, 0.0f, 0.3f});
        shot.impactParticle = Effect(root, "Impact", {0.0f, 0.1f, 0.0f});
        for (int i = 0; i < lookCount; ++i)
            shot.meshList.emplace_back(Prop(root, "Look" + std::to_string(i)));
        // Each clone's listener refers to its own component, so the last bullet to raise the event
        // is the one kept. The position is taken at that moment, before the bullet flies on.
        shot.onShoot.AddPersistentListener([this, &shot] {
            lastShot = &shot;
            log.push_back("onShoot at " + PickupTests::Where(shot.GetTransform()));
        });
        shot.onImpactSound.AddPersistentListener([this] { log.push_back("onImpactSound"); });
    }

    // The prop is a child, so it follows and is cloned along with its root, and it starts hidden
    // until game code shows it.
    static Engine::SceneObject& Prop(Engine::SceneObject& root, const std::string& name) {
        Engine::SceneObject& prop = root.Scene().CreateObject(name, &root.GetTransform());
        prop.SetActive(false);
        return prop;
    }
    static Engine::Ref<Engine::ParticleSystem> Effect(Engine::SceneObject& root,
                                                      const std::string& name,
                                                      const glm::vec3& offset) {
        Engine::SceneObject& effect = root.Scene().CreateObject(name, &root.GetTransform());
        effect.GetTransform().LocalPosition(offset);
        auto& system = effect.AddComponent<Engine::ParticleSystem>();
        // Showing the object must not start the effect by itself; the bullet's code has to play
        // it.
        system.playOnEnable = false;
        effect.SetActive(false);
        return Engine::Ref<Engine::ParticleSystem>(system);
    }
};

}  // namespace EnemyTests
