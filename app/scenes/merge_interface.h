#pragma once

#include "app/scenes/content.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace Game {
class GridSpacer;
}

namespace App {

/// The merge phase's interface: the money, the shop's buttons, the button that starts a fight
/// and the tutorial's hints for a new player.
struct MergeInterface {
    Engine::SceneObject& root;
    Engine::Button& buyFood;
    Engine::Button& buyDrink;
    Engine::Button& action;
};

MergeInterface AddMergeInterface(Engine::SceneObject& canvas, Content& content,
                                 Game::GridSpacer& grid);

}  // namespace App
