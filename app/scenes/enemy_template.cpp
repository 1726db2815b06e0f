#include "app/scenes/enemy_template.h"

#include "app/scenes/arena.h"

#include <array>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/scenes/arena_feedback.h"
#include "app/scenes/scene_parts.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/blend_shape_generators.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/characters/characters.h"
#include "game/characters/state_animation.h"
#include "game/enemies/input_ai.h"

namespace App {
namespace {

using Engine::Mesh;
using Engine::TrackKey;
using Engine::TrackProperty;

constexpr float kBodyHeight = 1.5f;

// A bob of the whole model and a swing of the arms; `arms` 0 keeps them still.
std::shared_ptr<Engine::AnimationClip> Shamble(const std::string& name, float seconds, float bob,
                                               float arms) {
    auto clip = SwingClip(name, seconds, {"Model", TrackProperty::LOCAL_POSITION, ""},
                          glm::vec3(0.0f), glm::vec3(0.0f, bob, 0.0f));
    for (const char* arm : {"Model/ArmL", "Model/ArmR"}) {
        const float side = std::string(arm).back() == 'L' ? 1.0f : -1.0f;
        clip->AddTrack({arm, TrackProperty::LOCAL_ROTATION, ""})
            .Add(0.0f, Pitch(side * arms))
            .Add(seconds * 0.5f, Pitch(-side * arms))
            .Add(seconds, Pitch(side * arms));
    }
    return clip;
}

std::shared_ptr<const Engine::AnimatorController> EnemyController() {
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("Enemy");
        made->AddState("idle", Shamble("idle", 1.6f, 0.05f, 3.0f));
        made->AddState("walkZombi", Shamble("walkZombi", 0.9f, 0.12f, 14.0f));
        made->AddState("run", Shamble("run", 0.5f, 0.18f, 25.0f));
        made->AddState("runBack", Shamble("runBack", 0.5f, 0.18f, 25.0f));
        return made;
    }();
    return controller;
}

std::shared_ptr<Mesh> SwellingBody() {
    std::shared_ptr<Mesh> mesh = Mesh::Capsule(0.38f, kBodyHeight, 20);
    mesh->blendShapes = {Engine::MakeSwellShape(*mesh)};
    return mesh;
}

void AddFace(Engine::SceneObject& model) {
    static const auto white = LitColour("EnemyEye", {1.0f, 1.0f, 0.9f, 1.0f});
    static const auto black = UnlitColour("EnemyPupil", {0.05f, 0.0f, 0.0f, 1.0f});
    static const auto eye = Mesh::Sphere(0.1f, 12);
    static const auto pupil = Mesh::Sphere(0.05f, 8);
    for (float x : {-0.14f, 0.14f}) {
        AddMeshChild(model, "Eye", eye, white, {x, 1.3f, 0.32f});
        AddMeshChild(model, "Pupil", pupil, black, {x, 1.3f, 0.41f});
    }
}

void AddArms(Engine::SceneObject& model) {
    static const auto skin = LitColour("EnemyArm", {0.45f, 0.62f, 0.35f, 1.0f});
    static const auto arm = Mesh::Box({0.13f, 0.13f, 0.62f});
    for (float x : {0.36f, -0.36f}) {
        Engine::SceneObject& pivot =
            model.Scene().CreateObject(x > 0 ? "ArmL" : "ArmR", &model.GetTransform());
        pivot.GetTransform().LocalPosition({x, 1.05f, 0.1f});
        AddMeshChild(pivot, "Arm", arm, skin, {0.0f, 0.0f, 0.3f});
    }
}

// Stolen food held over the head while running off; hidden until then.
void AddFoodProps(Engine::SceneObject& root, Game::InputAI& ai) {
    static const std::array<std::shared_ptr<Engine::Material>, 3> colours = {
        LitColour("PropBun", {0.95f, 0.62f, 0.25f, 1.0f}),
        LitColour("PropCake", {0.95f, 0.45f, 0.65f, 1.0f}),
        LitColour("PropSoda", {0.3f, 0.7f, 0.95f, 1.0f})};
    static const std::array<std::shared_ptr<const Mesh>, 3> shapes = {
        Mesh::Sphere(0.25f, 16), Mesh::Cone(0.25f, 0.4f, 16), Mesh::Cylinder(0.15f, 0.4f, 16)};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        Engine::SceneObject& prop = AddMeshChild(root, "FoodProp" + std::to_string(i), shapes[i],
                                                 colours[i], {0.0f, 2.05f, 0.0f});
        prop.SetActive(false);
        ai.foods.emplace_back(prop);
    }
}

void BuildEnemy(Engine::SceneObject& root, Content& content) {
    AddCharacterBody(root);
    AddBlobShadow(root, 0.6f);
    Engine::SceneObject& model = root.Scene().CreateObject("Model", &root.GetTransform());
    Engine::SceneObject& bodyObject = model.Scene().CreateObject("Body", &model.GetTransform());
    bodyObject.GetTransform().LocalPosition({0.0f, 0.9f, 0.0f});
    auto& skin = bodyObject.AddComponent<Engine::SkinnedMeshRenderer>(
        SwellingBody(), LitColour("EnemySkin", glm::vec4(1.0f)));
    AddFace(model);
    AddArms(model);
    root.AddComponent<Game::Characters>().isEnemy = true;
    auto& ai = root.AddComponent<Game::InputAI>();
    ai.detectDistance = kEnemyDetectDistance;
    ai.skinnedMeshRenderer = Engine::Ref<Engine::SkinnedMeshRenderer>(skin);
    root.AddComponent<HitFlash>().skin = Engine::Ref<Engine::SkinnedMeshRenderer>(skin);
    AddFoodProps(root, ai);
    auto& animator = root.AddComponent<Engine::Animator>(EnemyController());
    root.AddComponent<Game::StateAnimation>().animator = Engine::Ref(animator);
    ai.onDestroy.AddPersistentListener([&content] {
        content.events.onKill.Invoke();
        PlayEffect(content, "SfxKill");
    });
}

}  // namespace

void AddEnemyTemplate(Content& content) {
    content.templates.Add("Enemy",
                          [&content](Engine::SceneObject& root) { BuildEnemy(root, content); });
}

}  // namespace App
