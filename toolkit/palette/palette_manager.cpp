/*
 * Keeps one palette number for the scene and pushes it to the listed changers. OnCreate publishes
 * the manager and decides whether the previous palette stays, and OnStart acts on that decision.
 * The manager clamps the number to its own paletteCount, while a changer receives it wrapped by
 * the changer's count.
 */
#include "toolkit/palette/palette_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/process_state.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "toolkit/managers/level_manager.h"

void PaletteManager::Index(int value) {
    index = Clamped(value);
    ChangePalette();
}

void PaletteManager::ChangePalette() {
    for (PaletteChanger* changer : list) {
        if (changer == nullptr)
            continue;
        // With index 4, a changer of 3 variants gets 1 and one of 5 variants gets 4.
        changer->index = PaletteChanger::Wrap(index, changer->paletteCount);
        changer->ChangePalette();
    }
}

void PaletteManager::OnCreate() {
    Instance = Engine::Ref<PaletteManager>(*this);
    Engine::ProcessState::Register("PaletteManager.Instance", [] { Instance.Reset(); });
    DecideKeepPalette();
}

std::string LevelChangeLine(int previous, int next) {
    return "level " + std::to_string(next + 1) + " follows level " + std::to_string(previous + 1) +
           ": new colours";
}

void PaletteManager::DecideKeepPalette() {
    LevelManager* levels = LevelManager::Instance.TryGet();
    // Leaves keepPalette as it was, false by default, so that OnStart applies a palette.
    if (randomForNewLevel || levels == nullptr)
        return;
    if (levels->level == levels->prevLevel) {
        keepPalette = true;
        return;
    }
    Engine::Log::Info(LevelChangeLine(levels->prevLevel, levels->level));
    keepPalette = false;
}

void PaletteManager::OnStart() {
    if (keepPalette)
        return;
    if (randomOnAwake)
        index = Clamped(World().Random().Range(0, paletteCount - 1));
    ChangePalette();
}

void PaletteManager::OnEdited() {
    index = Clamped(index);
    ChangePalette();
}

int PaletteManager::Clamped(int value) const {
    // std::clamp requires the upper bound not to lie below the lower one, which a count of 0 would
    // break.
    if (paletteCount < 1)
        return 0;
    return std::clamp(value, 0, paletteCount - 1);
}
