#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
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

/// Keeps the level manager on the game's own level, which changes without a scene load, and
/// gives every new level another palette than the one on screen, logging "prev: {0}, next: {1}".
class LevelPalette : public Engine::Component {
public:
    Game::LevelSettings* levels = nullptr;
    Engine::Ref<LevelManager> manager;
    Engine::Ref<PaletteManager> palettes;

    /// The palette for a level after the one showing `current`: drawn like the palette manager's
    /// own draw, from [0, paletteCount - 1), but never `current` when there is another.
    int NextPalette(int current);

    void OnCreate() override;

private:
    void LevelChanged();

    Engine::Subscription onLevel_;
};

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
