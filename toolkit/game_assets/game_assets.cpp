/*
 * Serves named templates from one process-wide object, cloned from the application's resources
 * when first needed. Resources must be given a registry before the first Instance or GetPrefab
 * call, since LoadInstance takes its template from there.
 */
#include "toolkit/game_assets/game_assets.h"

#include "engine/core/process_state.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Veltro::GameAssets {

namespace {

constexpr const char* kResourceName = "GameAssets";

}  // namespace

GameAssets& GameAssets::Instance() {
    if (!_instance)
        return LoadInstance();
    return _instance.Get();
}

const Engine::Template* GameAssets::GetPrefab(std::string_view _name) const {
    // Going through Instance means that a lookup can itself clone the template into the active
    // scene, or throw. Null list entries are skipped.
    for (const Engine::Template* prefab : Instance().prefabList) {
        if (prefab != nullptr && prefab->Name() == _name)
            return prefab;
    }
    return nullptr;
}

void GameAssets::Resources(const Engine::TemplateRegistry* registry) {
    resources_ = registry;
    RegisterReset();
}

GameAssets& GameAssets::LoadInstance() {
    if (resources_ == nullptr)
        throw Engine::MissingReferenceError(
            "GameAssets::Instance: the application's resources were not set");
    const Engine::Template& source = resources_->Get(kResourceName);
    Engine::SceneObject& clone = Engine::World::Current().ActiveScene().Clone(source);
    GameAssets* assets = clone.GetComponent<GameAssets>();
    if (assets == nullptr)
        throw Engine::MissingReferenceError(
            "GameAssets::Instance: the template \"GameAssets\" has no GameAssets component");
    // Stored only once the component has been found, so a failed load is tried again on the next
    // call.
    _instance = Engine::Ref<GameAssets>(*assets);
    RegisterReset();
    return *assets;
}

void GameAssets::RegisterReset() {
    // Clears both statics together; after a reset, Resources must be called again before Instance.
    Engine::ProcessState::Register("Veltro.GameAssets.GameAssets", [] {
        _instance.Reset();
        resources_ = nullptr;
    });
}

}  // namespace Veltro::GameAssets
