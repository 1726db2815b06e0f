/*
 * Builds the enemy that the template store hands out, and swaps its appearance to suit the preset
 * it carries. AddEnemyTemplate prepares the shared body meshes once and registers a builder; that
 * builder, BuildEnemy, assembles the object tree, and AddLooks attaches parts for every model in
 * the family. From then on EnemyLook compares the InputAI's preset with the last one it dressed
 * and calls Wear on a change. Object names matter throughout, since the animation clips find the
 * model and its arms by path.
 */
#include "app/scenes/enemy_template.h"

#include "app/scenes/arena.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/scenes/arena_feedback.h"
#include "app/scenes/model_family.h"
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
#include "game/levels/enemy_preset.h"

namespace App {
namespace {

using Engine::Mesh;
using Engine::TrackKey;
using Engine::TrackProperty;

// A bob of the whole model and a swing of the arms; `arms` 0 keeps them still.
std::shared_ptr<Engine::AnimationClip> Shamble(const std::string& name, float seconds, float bob,
                                               float arms) {
    // The bob moves "Model" rather than the root, so the animation does not compete with whatever
    // moves the character itself.
    auto clip = SwingClip(name, seconds, {"Model", TrackProperty::LOCAL_POSITION, ""},
                          glm::vec3(0.0f), glm::vec3(0.0f, bob, 0.0f));
    for (const char* arm : {"Model/ArmL", "Model/ArmR"}) {
        // The last letter of the path picks the sign, so the arms swing in opposition: with `arms`
        // 14 the left goes 14, -14, 14 while the right goes -14, 14, -14. The last key equals the
        // first, which lets the cycle repeat without a jump.
        const float side = std::string(arm).back() == 'L' ? 1.0f : -1.0f;
        clip->AddTrack({arm, TrackProperty::LOCAL_ROTATION, ""})
            .Add(0.0f, Pitch(side * arms))
            .Add(seconds * 0.5f, Pitch(-side * arms))
            .Add(seconds, Pitch(side * arms));
    }
    return clip;
}

std::shared_ptr<const Engine::AnimatorController> EnemyController() {
    // Built on the first call and then shared, so enemies hold the same controller and clips
    // instead of copies.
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

constexpr const char* kEnemyModels = "EnemyModels";
constexpr const char* kStolenFoodModels = "StolenFoodModels";

// Each look's body, with the swelling blend shape that damage drives.
std::shared_ptr<const Mesh> SwellingBody(const ModelFamily& family,
                                         const ModelFamily::Model& model) {
    std::shared_ptr<Mesh> mesh =
        Mesh::Capsule(family.Value(model, "bodyRadius"), family.Value(model, "bodyHeight"),
                      static_cast<int>(family.Value(model, "bodySegments")));
    // The shape is computed from the finished capsule's own geometry, so it has to come after the
    // mesh is made.
    mesh->blendShapes = {Engine::MakeSwellShape(*mesh)};
    return mesh;
}

// The looks an enemy can wear, made once from the family and shared by every enemy.
struct LookBook {
    // Held by reference: the family must outlive the book. `bodies` runs parallel to
    // `family.models`, and AddLooks relies on the shared index.
    const ModelFamily& family;
    std::vector<std::shared_ptr<const Mesh>> bodies;
};

LookBook MakeLookBook(const ModelFamily& family) {
    LookBook book{family, {}};
    for (const ModelFamily::Model& model : family.models)
        book.bodies.push_back(SwellingBody(family, model));
    return book;
}

}  // namespace

void EnemyLook::Wear(const std::string& presetName) {
    std::size_t chosen = 0;
    // Without a match `chosen` stays 0, the first look; if two looks share a name, the later one
    // wins.
    for (std::size_t i = 0; i < looks.size(); ++i) {
        if (looks[i].preset == presetName)
            chosen = i;
    }
    for (std::size_t i = 0; i < looks.size(); ++i) {
        for (const Engine::Ref<Engine::SceneObject>& part : looks[i].parts)
            part->SetActive(i == chosen);
    }
    // Throws std::out_of_range when there are no looks, so `looks` must be filled before the first
    // call.
    const Look& look = looks.at(chosen);
    skin->Mesh(look.body);
    armL->LocalPosition({look.shoulder, 1.05f, 0.1f});
    armR->LocalPosition({-look.shoulder, 1.05f, 0.1f});
    // Takes the look's own name, not the requested one, so after a fallback it tells what is
    // really shown.
    worn = look.preset;
}

void EnemyLook::OnAfterUpdate() {
    const Game::EnemyPreset* preset = ai ? ai->myPreset : nullptr;
    // Presets are compared by address, so the work is done once per change and not every frame; a
    // null preset leaves the current look on.
    if (preset != nullptr && preset != wornPreset_) {
        wornPreset_ = preset;
        Wear(preset->name);
    }
}

namespace {

// The first model also dresses an enemy whose preset names no look of its own.
void AddLooks(Engine::SceneObject& root, Engine::SceneObject& model,
              Engine::SkinnedMeshRenderer& skin, Game::InputAI& ai, const LookBook& book) {
    Engine::Scene& scene = model.Scene();
    // One pair of arms serves all looks: each look hangs its own group under them, and Wear only
    // moves the pivots to that look's shoulder width.
    Engine::SceneObject& armL = scene.CreateObject("ArmL", &model.GetTransform());
    Engine::SceneObject& armR = scene.CreateObject("ArmR", &model.GetTransform());
    auto& wearer = root.AddComponent<EnemyLook>();
    wearer.ai = Engine::Ref<Game::InputAI>(ai);
    wearer.skin = Engine::Ref<Engine::SkinnedMeshRenderer>(skin);
    wearer.armL = Engine::Ref<Engine::Transform>(armL.GetTransform());
    wearer.armR = Engine::Ref<Engine::Transform>(armR.GetTransform());
    for (std::size_t i = 0; i < book.family.models.size(); ++i) {
        const ModelFamily::Model& plan = book.family.models[i];
        Engine::SceneObject& group = scene.CreateObject(plan.name, &model.GetTransform());
        Engine::SceneObject& handL = scene.CreateObject(plan.name, &armL.GetTransform());
        Engine::SceneObject& handR = scene.CreateObject(plan.name, &armR.GetTransform());
        BuildModel(book.family, plan, {group, &handL, &handR});
        EnemyLook::Look look;
        look.preset = plan.name;
        look.body = book.bodies[i];
        look.shoulder = book.family.Value(plan, "shoulder");
        for (Engine::SceneObject* part : {&group, &handL, &handR})
            look.parts.emplace_back(*part);
        wearer.looks.push_back(std::move(look));
    }
    // Hides the other looks and gives the renderer, created without a mesh, its first body before
    // any preset arrives. The family must hold at least one model.
    wearer.Wear(book.family.models.front().name);
}

// Stolen food held over the head while running off; hidden until then.
void AddFoodProps(Engine::SceneObject& root, Game::InputAI& ai, const ModelFamily& props) {
    for (std::size_t i = 0; i < props.models.size(); ++i) {
        Engine::SceneObject& prop =
            root.Scene().CreateObject("FoodProp" + std::to_string(i), &root.GetTransform());
        // Parented to the root, not to "Model", so the food does not follow the bob.
        prop.GetTransform().LocalPosition({0.0f, 2.05f, 0.0f});
        BuildModel(props, props.models[i], {prop});
        prop.SetActive(false);
        // Added in the order of the family's models, so an index into `foods` is also the index of
        // the model.
        ai.foods.emplace_back(prop);
    }
}

void BuildEnemy(Engine::SceneObject& root, Content& content, const LookBook& book) {
    AddCharacterBody(root);
    AddBlobShadow(root, 0.6f);
    Engine::SceneObject& model = root.Scene().CreateObject("Model", &root.GetTransform());
    Engine::SceneObject& bodyObject = model.Scene().CreateObject("Body", &model.GetTransform());
    bodyObject.GetTransform().LocalPosition({0.0f, 0.9f, 0.0f});
    auto& skin = bodyObject.AddComponent<Engine::SkinnedMeshRenderer>(
        nullptr, LitColour("EnemySkin", glm::vec4(1.0f)));
    root.AddComponent<Game::Characters>().isEnemy = true;
    auto& ai = root.AddComponent<Game::InputAI>();
    ai.detectDistance = kEnemyDetectDistance;
    ai.skinnedMeshRenderer = Engine::Ref<Engine::SkinnedMeshRenderer>(skin);
    AddLooks(root, model, skin, ai, book);
    root.AddComponent<HitFlash>().skin = Engine::Ref<Engine::SkinnedMeshRenderer>(skin);
    AddFoodProps(root, ai, content.assets.Get<ModelFamily>(kStolenFoodModels));
    // The animator sits on the root because the clip paths start at its child "Model".
    auto& animator = root.AddComponent<Engine::Animator>(EnemyController());
    root.AddComponent<Game::StateAnimation>().animator = Engine::Ref(animator);
    // `content` is captured by reference, so it must outlive the enemies that can still raise this
    // event.
    ai.onDestroy.AddPersistentListener([&content] {
        content.events.onKill.Invoke();
        PlayEffect(content, "SfxKill");
    });
}

}  // namespace

void AddEnemyTemplate(Content& content) {
    // The builder below keeps a share of the book, so the meshes last as long as the template can
    // still build enemies.
    auto book = std::make_shared<const LookBook>(
        MakeLookBook(content.assets.Get<ModelFamily>(kEnemyModels)));
    // Asked for now, so that a missing family stops the start instead of the first enemy.
    (void)content.assets.Get<ModelFamily>(kStolenFoodModels);
    content.templates.Add(
        "Enemy", [&content, book](Engine::SceneObject& root) { BuildEnemy(root, content, *book); });
}

}  // namespace App
