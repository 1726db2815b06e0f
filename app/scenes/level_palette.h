#pragma once

#include "engine/core/scene.h"
#include "toolkit/managers/level_manager.h"
#include "toolkit/palette/palette_manager.h"

namespace Engine {
class AssetRegistry;
}
namespace Game {
class LevelSettings;
}

namespace App {

/// The scene's level manager, whose level starts at the one `levels` holds now, on an object
/// "Levels"; its level list is the asset "LevelList" of `assets` (made when missing: the one
/// scene "Game").
LevelManager& AddLevelManager(Engine::Scene& scene, Engine::AssetRegistry& assets,
                              const Game::LevelSettings& levels);

/// Puts `scene` under the palettes of `assets` (see ApplyPalettes) and changes them with every
/// new level of `levels`. Call after AddLevelManager.
PaletteManager& AddLevelPalettes(Engine::Scene& scene, Engine::AssetRegistry& assets,
                                 Game::LevelSettings& levels, LevelManager& manager);

}  // namespace App
