/*
 * Assembles the chef as one object tree: a root that carries the gameplay components, a Model
 * child that holds the visible body, and further children for the pickup reach, the gun's muzzle,
 * the sad particles and the finish arrow. Animation clips find their targets by object path, so
 * the names given to the children here are part of the contract with the clips. Controllers,
 * colours and some meshes are function-local statics, made on the first call and shared by later
 * ones. References to the main components are handed back so that the caller can wire them and
 * switch them on and off.
 */
#include "app/scenes/player_character.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "app/scenes/effect_templates.h"
#include "app/scenes/scene_parts.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/transform.h"
#include "engine/input/joystick.h"
#include "engine/physics/collider.h"
#include "game/characters/characters.h"
#include "game/characters/input_drag_direction.h"
#include "game/characters/state_animation.h"
#include "game/indicators/direction_indicator.h"
#include "game/indicators/player_value_particles.h"
#include "game/shooting/gun_system.h"
#include "game/shooting/targeting_system.h"
#include "game/stats/player_stats.h"

namespace App {
namespace {

using Engine::Mesh;
using Engine::TrackProperty;

// Makes one gait, in which Model moves by the bob while the torso holds a fixed lean. Paths start
// at the object with the animator, so Model, Torso and ArmL must keep the names AddChefModel gives
// them. Moving Model rather than the root leaves the character's world position to the gameplay
// code.
std::shared_ptr<Engine::AnimationClip> Stride(const std::string& name, float seconds, float bob,
                                              float lean) {
    auto clip = SwingClip(name, seconds, {"Model", TrackProperty::LOCAL_POSITION, ""},
                          glm::vec3(0.0f), glm::vec3(0.0f, bob, 0.0f));
    clip->AddTrack({"Model/Torso", TrackProperty::LOCAL_ROTATION, ""})
        .Add(0.0f, Pitch(lean))
        .Add(seconds, Pitch(lean));
    // The free arm swings against the stride; the other one holds the gun.
    const float swing = 6.0f + 3.0f * lean;
    // The swing follows from the lean: 6 degrees for idle, 36 for run at lean 10, and 6 - 24 = -18
    // for runBack, where the negative sign makes the arm start on the opposite side. The last key
    // equals the first, so the cycle repeats without a jump.
    clip->AddTrack({"Model/ArmL", TrackProperty::LOCAL_ROTATION, ""})
        .Add(0.0f, Pitch(-swing))
        .Add(seconds * 0.5f, Pitch(swing))
        .Add(seconds, Pitch(-swing));
    return clip;
}

// Unlike ArrowController, this one gets no parameters or transitions, so nothing in it picks
// between the three gaits; the root's StateAnimation is given the animator instead.
std::shared_ptr<const Engine::AnimatorController> PlayerController() {
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("Player");
        made->AddState("idle", Stride("idle", 1.8f, 0.04f, 0.0f));
        made->AddState("run", Stride("run", 0.42f, 0.16f, 10.0f));
        made->AddState("runBack", Stride("runBack", 0.5f, 0.12f, -8.0f));
        return made;
    }();
    return controller;
}

// A chef in a white coat and a tall hat, holding a sauce gun forward.
void AddChefModel(Engine::SceneObject& root) {
    static const auto coat = LitColour("ChefCoat", {0.96f, 0.96f, 0.98f, 1.0f});
    static const auto apron = LitColour("ChefApron", {0.9f, 0.25f, 0.2f, 1.0f});
    static const auto face = LitColour("ChefFace", {1.0f, 0.8f, 0.65f, 1.0f});
    static const auto metal = LitColour("SauceGun", {0.3f, 0.32f, 0.38f, 1.0f});
    // The shadow hangs on the root, not on Model, so it stays on the ground while the body bobs.
    AddBlobShadow(root, 0.6f);
    Engine::SceneObject& model = root.Scene().CreateObject("Model", &root.GetTransform());
    Engine::SceneObject& torso =
        AddMeshChild(model, "Torso", Mesh::Capsule(0.36f, 1.2f, 20), coat, {0.0f, 0.75f, 0.0f});
    // A child of the torso, so it tilts with the lean; the head and hat belong to Model and only
    // bob.
    AddMeshChild(torso, "Apron", Mesh::Box({0.5f, 0.5f, 0.1f}), apron, {0.0f, -0.15f, 0.32f});
    AddMeshChild(model, "Head", Mesh::Sphere(0.3f, 20), face, {0.0f, 1.55f, 0.0f});
    AddMeshChild(model, "Hat", Mesh::Cylinder(0.26f, 0.42f, 20), coat, {0.0f, 2.0f, 0.0f});
    AddMeshChild(model, "HatTop", Mesh::Sphere(0.32f, 16), coat, {0.0f, 2.25f, 0.0f},
                 {1.0f, 0.6f, 1.0f});
    AddMeshChild(model, "Gun", Mesh::Box({0.16f, 0.18f, 0.7f}), metal, {0.32f, 1.0f, 0.35f});
    // A face that looks where he runs: eyes, rosy cheeks and a moustache.
    static const auto ink = LitColour("ChefEyes", {0.1f, 0.08f, 0.08f, 1.0f});
    static const auto cheek = LitColour("ChefCheeks", {0.98f, 0.55f, 0.5f, 1.0f});
    static const auto hair = LitColour("ChefMoustache", {0.35f, 0.2f, 0.1f, 1.0f});
    static const auto eye = Mesh::Sphere(0.05f, 10);
    // Mirrors one eye and cheek to both sides. An eye lies (0.11, 0.05, 0.27) from the head's
    // centre, about 0.296 away, so it sits on the surface of the 0.3 sphere and half shows. Moving
    // or resizing the head means moving these too.
    for (const float x : {-0.11f, 0.11f}) {
        AddMeshChild(model, "Eye", eye, ink, {x, 1.6f, 0.27f});
        AddMeshChild(model, "Cheek", eye, cheek, {x * 1.6f, 1.5f, 0.24f},
                     glm::vec3(1.2f, 0.8f, 0.6f));
    }
    // The capsule stands upright by default, so a quarter turn about z lays it across the face.
    AddMeshChild(model, "Moustache", Mesh::Capsule(0.04f, 0.26f, 8), hair, {0.0f, 1.47f, 0.29f})
        .GetTransform()
        .LocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // Arms in the coat's white, hanging from the shoulders; the right one reaches the gun.
    static const auto sleeve = Mesh::Capsule(0.1f, 0.6f, 10);
    // An empty object at the shoulder is the pivot: the sleeve and hand hang below it, so turning
    // ArmL swings the whole arm from its top.
    Engine::SceneObject& left = root.Scene().CreateObject("ArmL", &model.GetTransform());
    left.GetTransform().LocalPosition({-0.42f, 1.2f, 0.0f});
    AddMeshChild(left, "Sleeve", sleeve, coat, {0.0f, -0.25f, 0.0f});
    // Reuses the small eye sphere, scaled from a radius of 0.05 to 0.09.
    AddMeshChild(left, "Hand", eye, face, {0.0f, -0.55f, 0.0f}, glm::vec3(1.8f));
    Engine::SceneObject& right = root.Scene().CreateObject("ArmR", &model.GetTransform());
    right.GetTransform().LocalPosition({0.36f, 1.2f, 0.05f});
    // No clip has a track for ArmR, so this raised pose holds in every gait.
    right.GetTransform().LocalRotation(Pitch(-70.0f));
    AddMeshChild(right, "Sleeve", sleeve, coat, {0.0f, -0.22f, 0.0f});
}

void AddReach(Engine::SceneObject& root) {
    // The targeting system collects the pickups this wider volume touches.
    Engine::SceneObject& reach = root.Scene().CreateObject("Reach", &root.GetTransform());
    auto& sphere = reach.AddComponent<Engine::Collider>();
    sphere.SetSphere(1.3f, {0.0f, 0.9f, 0.0f});
    // As a trigger it reports overlaps without pushing anything away.
    sphere.isTrigger = true;
}

Engine::Transform& AddBarrel(Engine::SceneObject& root) {
    Engine::SceneObject& barrel = root.Scene().CreateObject("Barrel", &root.GetTransform());
    // The gun's box is centred at z 0.35 and 0.7 long, so it ends at 0.70; this point lies 0.05
    // beyond it. Being a child of the root, it does not bob with the gun, and it must be moved by
    // hand if the gun is.
    barrel.GetTransform().LocalPosition({0.32f, 1.0f, 0.75f});
    return barrel.GetTransform();
}

void AddSadParticles(Engine::SceneObject& root, Game::PlayerStats& stats) {
    Engine::SceneObject& sad = root.Scene().CreateObject("SadParticles", &root.GetTransform());
    sad.GetTransform().LocalPosition({0.0f, 2.2f, 0.0f});
    Engine::ParticleSystem& drops =
        AddBurst(sad, {{0.35f, 0.55f, 1.0f, 1.0f}, 14, 2.5f, 0.22f, 0.7f, 0.8f, 50.0f});
    // The drops must not burst when the character appears, and their object has to stay active
    // after a burst so that it can play again.
    drops.playOnEnable = false;
    drops.deactivateWhenDone = false;
    auto& particles = root.AddComponent<Game::PlayerValueParticles>();
    particles.stats = &stats;
    particles.sadParticles = Engine::Ref(drops);
}

// Both transitions name no source state and test opposite values of "enabled", so exactly one of
// them matches at a time. The parameter starts false, which agrees with the hidden state.
std::shared_ptr<const Engine::AnimatorController> ArrowController() {
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("Arrow");
        auto hidden = std::make_shared<Engine::AnimationClip>("hidden", true);
        // Switches the Arrow child rather than the object with the animator, which therefore stays
        // active and can show the arrow again.
        hidden->AddTrack({"Arrow", TrackProperty::ACTIVE, ""}).Add(0.0f, false);
        // While shown, the arrow drifts between 1.7 and 2.1 units ahead of its holder, just above
        // the ground.
        auto shown = SwingClip("shown", 0.8f, {"Arrow", TrackProperty::LOCAL_POSITION, ""},
                               glm::vec3(0.0f, 0.15f, 1.7f), glm::vec3(0.0f, 0.15f, 2.1f));
        shown->AddTrack({"Arrow", TrackProperty::ACTIVE, ""}).Add(0.0f, true);
        made->AddState("hidden", hidden);
        made->AddState("shown", shown);
        made->AddBool("enabled", false);
        made->AddTransition({"", "shown", {{"enabled", true}}});
        made->AddTransition({"", "hidden", {{"enabled", false}}});
        return made;
    }();
    return controller;
}

Game::DirectionIndicator& AddIndicator(Engine::SceneObject& root, Engine::Transform& finish) {
    static const auto glow = UnlitColour("Arrow", {1.0f, 0.85f, 0.2f, 1.0f});
    Engine::SceneObject& holder = root.Scene().CreateObject("Indicator", &root.GetTransform());
    Engine::SceneObject& arrow = holder.Scene().CreateObject("Arrow", &holder.GetTransform());
    Engine::SceneObject& head =
        AddMeshChild(arrow, "Head", Mesh::Cone(0.35f, 0.6f, 3), glow, {0.0f, 0.0f, 0.3f});
    // Tips the cone from pointing up to pointing along +z, the direction in which the arrow lies
    // ahead of its holder.
    head.GetTransform().LocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    AddMeshChild(arrow, "Shaft", Mesh::Box({0.16f, 0.06f, 0.5f}), glow, {0.0f, 0.0f, -0.15f});
    auto& animator = holder.AddComponent<Engine::Animator>(ArrowController());
    auto& indicator = holder.AddComponent<Game::DirectionIndicator>();
    indicator.animator = Engine::Ref(animator);
    indicator.finish = Engine::Ref(finish);
    return indicator;
}

}  // namespace

PlayerCharacter AddPlayerCharacter(Engine::Scene& scene, Content& content,
                                   Engine::Joystick& joystick, Engine::Transform& finish,
                                   glm::vec3 start) {
    // The components keep plain pointers to the stats and the bullet template, so both must
    // already be in the content and must outlive the character.
    auto& stats = content.assets.Get<Game::PlayerStats>("PlayerStats");
    Engine::SceneObject& root = scene.CreateObject("Player");
    root.Tag("Player");
    root.GetTransform().Position(start);
    AddCharacterBody(root);
    AddReach(root);
    AddChefModel(root);
    Engine::Transform& barrel = AddBarrel(root);
    root.AddComponent<Game::InputDragDirection>().joystick = Engine::Ref(joystick);
    auto& character = root.AddComponent<Game::Characters>();
    character.speed = 4.5f;
    character.turn = 8.0f;
    auto& targeting = root.AddComponent<Game::TargetingSystem>();
    auto& gun = root.AddComponent<Game::GunSystem>();
    gun.stats = &stats;
    gun.bulletPrefab = &content.templates.Get(kBulletTemplate);
    gun.gunBarel = Engine::Ref(barrel);
    auto& animator = root.AddComponent<Engine::Animator>(PlayerController());
    root.AddComponent<Game::StateAnimation>().animator = Engine::Ref(animator);
    AddSadParticles(root, stats);
    Game::DirectionIndicator& indicator = AddIndicator(root, finish);
    // ArmPlayer in phase_cycle.cpp enables the character, targeting and gun for the arena and
    // disables them outside it.
    return {root, character, targeting, gun, indicator};
}

}  // namespace App
