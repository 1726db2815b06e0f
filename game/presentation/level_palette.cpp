/*
 * Copies the game's level into the level manager when the level settings raise their event, and
 * moves the palette on by a random step. A notice that leaves the level unchanged is dropped.
 */
#include "game/presentation/level_palette.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "game/levels/level_settings.h"

namespace Game {

int LevelPalette::NextPalette(int current) {
    const int drawable = palettes->paletteCount - 1;
    if (drawable <= 1)
        return 0;
    // A step of 1 to drawable - 1 away, so that the new level always looks different.
    const int step = 1 + World().Random().Range(0, drawable - 1);
    // With 6 palettes drawable is 5: from 3, a step of 4 gives 7 % 5 = 2.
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
    Engine::Log::Info(LevelChangeLine(manager->prevLevel, manager->level));
    if (palettes)
        palettes->Index(NextPalette(palettes->index));
}

}  // namespace Game
