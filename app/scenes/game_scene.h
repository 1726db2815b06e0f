#pragma once

#include "app/scenes/content.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/grid/grid_spacer.h"

namespace App {

/// The parts of the game scene that the application watches.
struct GameScene {
    Engine::Scene& scene;
    Game::GridSpacer& grid;
    Engine::Button& buyFood;
    Engine::Button& buyDrink;
};

/// The game scene: the merge grid seen from an angled camera, the money label and the shop's
/// buttons. Built (not started) in `world`; the caller starts it.
GameScene BuildGameScene(Engine::World& world, Content& content);

}  // namespace App
