/*
 * Registers the builders of the arena's short-lived objects: the bullet, the puff, the two
 * sparkles, the two pickups and the combo text. Each builder fills an empty root with its looks
 * and game components, then hooks the component's events to a sound and, for pickups and combos,
 * to the shared arena events. The builders and listeners hold the content by reference, so it must
 * stay in place as long as the templates and their clones. The player's stats must be loaded
 * before registration.
 */
#include "app/scenes/effect_templates.h"

#include <array>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/scenes/arena_feedback.h"
#include "app/scenes/scene_parts.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/world_text.h"
#include "game/indicators/particle_player.h"
#include "game/pickups/pickup_food.h"
#include "game/pickups/pickup_money.h"
#include "game/shooting/bullet_target_locked.h"
#include "game/stats/player_stats.h"

namespace App {
namespace {

using Engine::Mesh;

// Bullets fly at ground level; their looks ride at the height of an enemy's chest.
constexpr float kShotHeight = 0.95f;
// Wider than what is seen, a coin of radius 0.3 or a patty of 0.42, so a pickup is touched a
// little before its shape is reached.
constexpr float kPickupReach = 0.6f;

// Hangs a burst under `root` that starts inactive and does not play on enable, so it does not go
// off merely because the bullet appears. The returned ref is how the shot reaches it.
Engine::Ref<Engine::ParticleSystem> Effect(Engine::SceneObject& root, const std::string& name,
                                           glm::vec3 offset, const BurstLook& look) {
    Engine::SceneObject& effect = root.Scene().CreateObject(name, &root.GetTransform());
    effect.GetTransform().LocalPosition(offset);
    Engine::ParticleSystem& system = AddBurst(effect, look);
    system.playOnEnable = false;
    effect.SetActive(false);
    return Engine::Ref(system);
}

void AddBulletLooks(Engine::SceneObject& root, Game::BulletTargetLocked& shot) {
    // Static, so the materials and meshes are made once and shared by whatever this builder makes;
    // changing one would change it for all of them.
    static const std::array<std::shared_ptr<Engine::Material>, 3> glows = {
        UnlitColour("ShotFire", {1.0f, 0.55f, 0.15f, 1.0f}),
        UnlitColour("ShotSpark", {1.0f, 0.9f, 0.3f, 1.0f}),
        UnlitColour("ShotSpare", {1.0f, 0.4f, 0.4f, 1.0f})};
    static const std::array<std::shared_ptr<const Mesh>, 3> shapes = {
        Mesh::Sphere(0.16f, 12), Mesh::Capsule(0.1f, 0.4f, 10), Mesh::Sphere(0.12f, 10)};
    // The index ties a shape to its glow and to its place in `meshList`, so reordering one array
    // alone would mix up the looks. The loop counts the shapes, so there must be a glow for each.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        Engine::SceneObject& look = AddMeshChild(root, "Look" + std::to_string(i), shapes[i],
                                                 glows[i], {0.0f, kShotHeight, 0.0f});
        if (i == 1)
            look.GetTransform().LocalRotation(
                glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
        // All the looks start hidden, and the list hands them to the shot; one left active here
        // would show on top of whichever is chosen.
        look.SetActive(false);
        shot.meshList.emplace_back(look);
    }
}

void BuildBullet(Engine::SceneObject& root, Content& content) {
    auto& trigger = root.AddComponent<Engine::Collider>();
    // Raised to the same height as the looks, so that what touches is where the shot is seen,
    // while the root itself stays at ground level.
    trigger.SetSphere(0.25f, {0.0f, kShotHeight, 0.0f});
    trigger.isTrigger = true;
    auto& shot = root.AddComponent<Game::BulletTargetLocked>();
    shot.speed = 16.0f;
    shot.muzzleParticle = Effect(root, "Muzzle", {0.0f, kShotHeight, 0.2f},
                                 {{1.0f, 0.85f, 0.3f, 1.0f}, 8, 2.5f, 0.22f, 0.15f, 0.0f, 30.0f});
    shot.impactParticle = Effect(root, "Impact", {0.0f, kShotHeight, 0.0f},
                                 {{1.0f, 0.5f, 0.15f, 1.0f}, 14, 4.0f, 0.2f, 0.35f, 0.5f, 180.0f});
    AddBulletLooks(root, shot);
    shot.onShoot.AddPersistentListener([&content] { PlayEffect(content, "SfxShot"); });
    shot.onImpactSound.AddPersistentListener([&content, &shot] {
        PlayEffect(content, "SfxHit");
        // The target may be gone by the time of impact, and not every target has a HitFlash; in
        // either case the hit is still heard, without a flash.
        if (Engine::Transform* target = shot.target.TryGet()) {
            if (auto* flash = target->Object().GetComponent<HitFlash>())
                flash->Flash();
        }
    });
}

void BuildSparkle(Engine::SceneObject& root, glm::vec4 colour) {
    AddBurst(root, {colour, 18, 3.0f, 0.18f, 0.45f, -0.3f, 70.0f});
}

// A root that flies with a child that is touched: the pickups take the child's grandparent
// as the holder of their collect effect.
Engine::SceneObject& PickupChild(Engine::SceneObject& root) {
    Engine::SceneObject& child = root.Scene().CreateObject("Pickup", &root.GetTransform());
    child.GetTransform().LocalPosition({0.0f, 0.4f, 0.0f});
    // The trigger sits on the child, the object that the callers also give their pickup component,
    // not on the root that carries the shadow.
    auto& trigger = child.AddComponent<Engine::Collider>();
    trigger.SetSphere(kPickupReach);
    trigger.isTrigger = true;
    return child;
}

void BuildMoney(Engine::SceneObject& root, Content& content, Game::PlayerStats& stats) {
    static const auto gold = LitColour("Coin", {1.0f, 0.8f, 0.15f, 1.0f});
    static const auto coin = Mesh::Cylinder(0.3f, 0.08f, 20);
    AddBlobShadow(root, 0.3f);
    Engine::SceneObject& child = PickupChild(root);
    Engine::SceneObject& face = AddMeshChild(child, "Coin", coin, gold);
    // The quarter turn about x brings the flat cylinder's axis from y to z, so the coin stands on
    // its rim instead of lying on the ground.
    face.GetTransform().LocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    auto& pickup = child.AddComponent<Game::PickupMoney>();
    // The pickup lives on the child but is given the root's transform, so that moving it takes the
    // shadow and the coin along together.
    pickup.root = Engine::Ref(root.GetTransform());
    pickup.stats = &stats;
    // Looked up by name when this builder runs, so "CoinSparkle" must be registered by then. The
    // pickup keeps the template's address, not a ref.
    pickup.coinPrefab = &content.templates.Get("CoinSparkle");
    // The listener goes with the pickup, which lives on `child`.
    pickup.onCollect.AddPersistentListener([&content, &child] {
        content.events.onPickup.Invoke();
        // The place is read at the moment of collecting, after the coin may have moved, and from
        // the child, which is set 0.4 above the root.
        content.events.onCoin.Invoke(child.GetTransform().Position());
        PlayEffect(content, "SfxCoin");
    });
}

void BuildFoodPickup(Engine::SceneObject& root, Content& content, Game::PlayerStats& stats) {
    static const auto bun = LitColour("Burger bun", {0.95f, 0.65f, 0.3f, 1.0f});
    static const auto patty = LitColour("Burger patty", {0.45f, 0.25f, 0.12f, 1.0f});
    AddBlobShadow(root, 0.45f);
    Engine::SceneObject& child = PickupChild(root);
    AddMeshChild(child, "Bottom", Mesh::Cylinder(0.38f, 0.14f, 20), bun, {0, -0.12f, 0});
    AddMeshChild(child, "Patty", Mesh::Cylinder(0.42f, 0.12f, 20), patty, {0, 0.0f, 0});
    // Scaled to half its height, the sphere becomes a flat bun 0.19 above its centre instead of
    // 0.38. The patty is wider than both bun halves, 0.42 against 0.38, so its edge shows between
    // them.
    AddMeshChild(child, "Top", Mesh::Sphere(0.38f, 20), bun, {0, 0.1f, 0}, {1.0f, 0.5f, 1.0f});
    auto& pickup = child.AddComponent<Game::PickupFood>();
    pickup.root = Engine::Ref(root.GetTransform());
    pickup.stats = &stats;
    pickup.collectPrefab = &content.templates.Get("FoodSparkle");
    // Food raises the general pickup event but not `onCoin`, which is for money alone.
    pickup.onCollect.AddPersistentListener([&content] {
        content.events.onPickup.Invoke();
        PlayEffect(content, "SfxFood");
    });
}

void BuildCombo(Engine::SceneObject& root, Content& content) {
    auto& text = root.AddComponent<Engine::WorldText>();
    text.size = 0.7f;
    text.color = {1.0f, 0.62f, 0.12f, 1.0f};
    text.outlineColor = {0.2f, 0.06f, 0.02f, 0.95f};
    // It starts at the chef's right and runs away from him (see kComboBeside), so that in a
    // crowd it never covers him or what is closing on him.
    text.horizontalAlignment = Engine::HorizontalAlignment::Left;
    // Nothing here gives this component particles: it serves for its enable event, which tells
    // that the text has appeared.
    root.AddComponent<Game::ParticlePlayer>().onEnable.AddPersistentListener([&content] {
        content.events.onCombo.Invoke();
        PlayEffect(content, "SfxCombo");
    });
}

}  // namespace

void AddEffectTemplates(Content& content) {
    Engine::TemplateRegistry& templates = content.templates;
    auto& stats = content.assets.Get<Game::PlayerStats>("PlayerStats");
    templates.Add(kBulletTemplate,
                  [&content](Engine::SceneObject& root) { BuildBullet(root, content); });
    templates.Add(kPuffTemplate, [](Engine::SceneObject& root) {
        AddBurst(root, {{0.9f, 0.9f, 0.85f, 0.9f}, 20, 2.0f, 0.45f, 0.6f, -0.1f, 180.0f});
    });
    // The sparkles are registered ahead of the pickups whose builders look them up. Their names
    // are plain strings repeated in those builders, so a rename has to be made in both places.
    templates.Add("CoinSparkle", [](Engine::SceneObject& root) {
        BuildSparkle(root, {1.0f, 0.85f, 0.2f, 1.0f});
    });
    templates.Add("FoodSparkle", [](Engine::SceneObject& root) {
        BuildSparkle(root, {0.4f, 1.0f, 0.45f, 1.0f});
    });
    templates.Add(kMoneyTemplate, [&content, &stats](Engine::SceneObject& root) {
        BuildMoney(root, content, stats);
    });
    templates.Add(kFoodPickupTemplate, [&content, &stats](Engine::SceneObject& root) {
        BuildFoodPickup(root, content, stats);
    });
    templates.Add(kComboTemplate,
                  [&content](Engine::SceneObject& root) { BuildCombo(root, content); });
}

}  // namespace App
