/*
 * Passes the requested name to the manager and loads it within the same call; without a manager
 * the request is dropped before nextScene changes.
 */
#include "toolkit/scenes/scene_change_caller.h"

#include "toolkit/scenes/scene_change_manager.h"

namespace Veltro::SceneSystem {

void SceneChangeCaller::Change(const std::string& sceneName) {
    if (!SceneChangeManager::Instance)
        return;
    nextScene = sceneName;
    CallChange();
}

void SceneChangeCaller::CallChange() {
    SceneChangeManager& manager = SceneChangeManager::Instance.Get();
    manager.nextScene = nextScene;
    manager.Load();
}

}  // namespace Veltro::SceneSystem
