#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "toolkit/palette/palette_changer.h"

/// The information line for a change from level `previous` to `next` (counted from 0, shown
/// from 1): "level 3 follows level 2: new colours".
std::string LevelChangeLine(int previous, int next);

/// Holds the current palette number of the scene and hands it to its changers. At scene start it
/// keeps the previous scene's palette when the same level is played again, else applies one
/// (drawn at random if so set).
class PaletteManager : public Engine::Component {
public:
    /// The manager of the current scene: the one created last.
    static inline Engine::Ref<PaletteManager> Instance;

    /// At scene start, draw the palette number before applying it.
    bool randomOnAwake = false;
    /// Apply a palette at every scene start, even when the level did not change.
    bool randomForNewLevel = false;
    /// In [0, paletteCount - 1].
    int index = 0;
    int paletteCount = 2;
    /// The changers to drive, in order; assets owned by the registry. Null entries are skipped.
    std::vector<PaletteChanger*> list;
    /// Set at creation: skip applying a palette at scene start.
    bool keepPalette = false;

    int Index() const { return index; }
    /// Clamps `value` to [0, paletteCount - 1] (0 when paletteCount is below 1), stores it and
    /// applies it.
    void Index(int value);

    /// Every changer in list order gets `index` wrapped by its own count, then applies it.
    void ChangePalette();

    /// Becomes Instance and decides keepPalette from the level manager's `level` and `prevLevel`,
    /// logging LevelChangeLine when the level changed.
    void OnCreate() override;
    /// Unless keepPalette: draws the number from [0, paletteCount - 1) if randomOnAwake (the
    /// last palette is never drawn), then applies it.
    void OnStart() override;
    /// Editor moment: clamps `index` and applies it.
    void OnEdited() override;

private:
    int Clamped(int value) const;
    void DecideKeepPalette();
};
