#pragma once

#include "engine/core/scene_object.h"
#include "game/presentation/power_bar.h"

namespace Game {
class LevelSettings;
class PlayerStats;
class SlotGrabber;
}  // namespace Game

namespace App {

/// The power label and bar under the money panel and the level bar, in the merge interface `root`.
Game::PowerBar& AddPowerBar(Engine::SceneObject& root, Game::PlayerStats& stats,
                            Game::LevelSettings& levels, Game::SlotGrabber& grabber);

}  // namespace App
