/*
 * Sets up level progress and makes the palettes follow it: the LevelManager comes first, then a
 * LevelPalette that links the settings, that manager and the PaletteManager.
 */
#include "app/scenes/level_palette.h"

#include "engine/core/data_asset.h"
#include "engine/core/scene_object.h"
#include "game/levels/level_settings.h"
#include "game/presentation/level_palette.h"
#include "toolkit/palette_assets/apply_palettes.h"

namespace App {

LevelManager& AddLevelManager(Engine::Scene& scene, Engine::AssetRegistry& assets,
                              const Game::LevelSettings& levels) {
    // A list already in the registry is reused as it is, whatever its scenes.
    auto* list = assets.Find<LevelList>("LevelList");
    if (!list) {
        list = &assets.Add<LevelList>("LevelList");
        list->list = {"Game"};
    }
    auto& manager = scene.CreateObject("Levels").AddComponent<LevelManager>();
    manager.gameLevels.list = list;
    manager.level = levels.level;
    manager.prevLevel = levels.level;
    return manager;
}

PaletteManager& AddLevelPalettes(Engine::Scene& scene, Engine::AssetRegistry& assets,
                                 Game::LevelSettings& levels, LevelManager& manager) {
    PaletteManager& palettes = Veltro::PaletteAssets::ApplyPalettes(scene, assets);
    auto& follower = palettes.Object().AddComponent<Game::LevelPalette>();
    // Held by plain pointer, so `levels` must outlive the follower, which lives on the palettes'
    // own object.
    follower.levels = &levels;
    follower.manager = manager;
    follower.palettes = palettes;
    return palettes;
}

}  // namespace App
