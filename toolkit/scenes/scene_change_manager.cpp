/*
 * Loads the scene named in nextScene, which Change fills in first; a caller that uses Load
 * directly has to set the name beforehand, or the previous one is loaded again.
 */
#include "toolkit/scenes/scene_change_manager.h"

#include "engine/core/process_state.h"
#include "engine/core/world.h"

namespace Veltro::SceneSystem {

void SceneChangeManager::OnCreate() {
    Instance = Engine::Ref<SceneChangeManager>(*this);
    Engine::ProcessState::Register("Veltro.SceneSystem.SceneChangeManager.Instance",
                                   [] { Instance.Reset(); });
}

void SceneChangeManager::Change(const std::string& next) {
    nextScene = next;
    Load();
}

void SceneChangeManager::Load() {
    World().LoadScene(nextScene);
}

}  // namespace Veltro::SceneSystem
