/*
 * Restarts the active scene by loading its own build index through the world.
 */
#include "toolkit/scenes/scene_restarter.h"

#include "engine/core/world.h"

namespace Veltro::SceneSystem {

void SceneRestarter::RestartScene() {
    Engine::World& world = World();
    world.LoadScene(world.ActiveScene().BuildIndex());
}

}  // namespace Veltro::SceneSystem
