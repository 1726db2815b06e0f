#pragma once

#include "app/scenes/content.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace Engine {
class Joystick;
}

namespace App {

/// The arena's interface and the bars shown in both phases.
struct ArenaInterface {
    /// Shown only in the arena.
    Engine::SceneObject& root;
    Engine::Joystick& joystick;
    /// The enemy progress bar; it hides itself at creation and the phase cycle shows it.
    Engine::SceneObject& enemyBar;
    Engine::SceneObject& clearedBanner;
    Engine::SceneObject& lostBanner;
};

/// The level bar ("LVL" texts) on `canvas` for both phases; under an arena root the energy and
/// money labels, the floating energy change, the banners and the joystick read from pointers of
/// a `screen` of that many pixels.
ArenaInterface AddArenaInterface(Engine::SceneObject& canvas, Content& content, glm::vec2 screen);

}  // namespace App
