#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "toolkit/managers/level_manager.h"
#include "toolkit/palette/palette_manager.h"

namespace Game {

class LevelSettings;

/// Keeps the level manager on the game's own level, which changes without a scene load, and
/// gives every new level another palette than the one on screen, logging LevelChangeLine.
class LevelPalette : public Engine::Component {
public:
    LevelSettings* levels = nullptr;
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

}  // namespace Game
