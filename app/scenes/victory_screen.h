#pragma once

#include "app/scenes/content.h"
#include "app/scenes/managers.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/flow/loop_tracker.h"

namespace Game {
class EnemySpawner;
class TransitionEvents;
}  // namespace Game

namespace App {

/// The end of a loop through the levels, as the scene and the tests reach it.
struct VictoryScreen {
    /// Covers the screen once the last level is cleared and the arena is left.
    Engine::SceneObject& panel;
    Engine::UiText& summary;
    /// "Play loop 2": the next loop begins.
    Engine::Button& next;
    /// "Loop 2" at the top left, below the merge phase's pause button, from the second loop on.
    Engine::UiText& loopLabel;
    Game::LoopTracker& tracker;
};

/// Adds the loop label and the victory screen on `canvas`, drawn over everything made before, and
/// the tracker that fills them from the managers' play record.
VictoryScreen AddVictoryScreen(Engine::SceneObject& canvas, Content& content, Managers& managers,
                               Game::EnemySpawner& spawner, Game::TransitionEvents& cycle);

}  // namespace App
