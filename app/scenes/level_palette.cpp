#include "app/scenes/level_palette.h"

#include <string>

#include "engine/core/data_asset.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "game/levels/level_settings.h"
#include "toolkit/palette/apply_palettes.h"

namespace App {

int LevelPalette::NextPalette(int current) {
    const int drawable = palettes->paletteCount - 1;
    if (drawable <= 1)
        return 0;
    // A step of 1 to drawable - 1 away, so that the new level always looks different.
    const int step = 1 + World().Random().Range(0, drawable - 1);
    return (current + step) % drawable;
}

void LevelPalette::OnCreate() {
    if (levels)
        onLevel_ = levels->onLevel.AddListener([this] { LevelChanged(); });
}

void LevelPalette::LevelChanged() {
    if (!manager || levels->level == manager->level)
        return;
    manager->prevLevel = manager->level;
    manager->level = levels->level;
    Engine::Log::Info("prev: " + std::to_string(manager->prevLevel) +
                      ", next: " + std::to_string(manager->level));
    if (palettes)
        palettes->Index(NextPalette(palettes->index));
}

LevelManager& AddLevelManager(Engine::Scene& scene, Engine::AssetRegistry& assets,
                              const Game::LevelSettings& levels) {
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
    PaletteManager& palettes = ApplyPalettes(scene, assets);
    auto& follower = palettes.Object().AddComponent<LevelPalette>();
    follower.levels = &levels;
    follower.manager = manager;
    follower.palettes = palettes;
    return palettes;
}

}  // namespace App
