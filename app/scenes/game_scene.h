#pragma once

#include <glm/glm.hpp>

#include "app/scenes/content.h"
#include "app/scenes/managers.h"
#include "app/scenes/pause_panel.h"
#include "app/scenes/power_bar.h"
#include "app/scenes/reset_progress.h"
#include "app/scenes/sell_bin_view.h"
#include "app/scenes/settings_panel.h"
#include "app/scenes/victory_screen.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/grid/grid_spacer.h"

namespace Engine {
class Joystick;
}

namespace Game {
class Characters;
class EnemySpawner;
class TransitionEvents;
class TriggerZone;
}  // namespace Game

class LevelManager;
class PaletteManager;

namespace App {

/// The window size the scene is laid out for unless told otherwise.
inline constexpr glm::vec2 kDefaultScreen{540.0f, 960.0f};

/// The parts of the game scene that the application and the bot watch.
struct GameScene {
    Engine::Scene& scene;
    Game::GridSpacer& grid;
    Engine::Button& buyFood;
    Engine::Button& buyDrink;
    /// Leaves the merge phase for the arena.
    Engine::Button& action;
    Game::TransitionEvents& cycle;
    Game::Characters& player;
    Engine::Joystick& joystick;
    Game::EnemySpawner& spawner;
    Game::TriggerZone& finish;
    /// The persistent managers: the consent scene's, kept, or made here when it did not run.
    Managers managers;
    /// The gear in the merge phase's top right corner and the panel it opens.
    SettingsPanel settings;
    /// The pause button at the top in both phases, its panel and control.
    PausePanel pause;
    /// "Reset progress" on the settings page and the question it asks first.
    ResetProgress reset;
    /// The victory screen after the last level and the loop label.
    VictoryScreen victory;
    /// The bin beside the grid that buys items back.
    SellBinView bin;
    Game::PowerBar& power;
    LevelManager& levelManager;
    PaletteManager& palettes;
};

/// The game scene built into `scene`: the merge grid on its table with the shop, the power bar
/// and the settings, the walled arena with the player's chef and the enemy spawner, both
/// interfaces, the phase cycle that moves the cameras between them, and the palettes, which
/// change with every new level. `screen` is the window's size in pixels, which the joystick
/// measures pointers in. The caller (or the build list) starts the scene.
GameScene BuildGameScene(Engine::Scene& scene, Content& content, glm::vec2 screen = kDefaultScreen);

/// The same in a new scene "Game" of `world`, not started.
GameScene BuildGameScene(Engine::World& world, Content& content, glm::vec2 screen = kDefaultScreen);

}  // namespace App
