#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "app/scenes/content.h"
#include "app/scenes/game_scene.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace App {

/// What a caller adds to the scenes after each build of them.
struct SceneHooks {
    std::function<void(Engine::Scene&)> onConsent;
    std::function<void(GameScene&)> onGame;
};

/// Puts the game's scenes into `world`'s build list: the consent dialog at kConsentSceneIndex,
/// which makes the persistent managers, and the game scene after it, laid out for `screen`.
/// `content` must outlive the world.
void AddScenesToBuild(Engine::World& world, Content& content, glm::vec2 screen,
                      SceneHooks hooks = {});

}  // namespace App
