/*
 * Holds two level indices and turns them into a save record and back. While Instance is unset, a
 * manager being created claims it and points levelList at the authored names.
 */
#include "toolkit/managers/level_manager.h"

#include "engine/core/process_state.h"
#include "engine/core/required.h"
#include "engine/core/scene_object.h"
#include "toolkit/save/nrbf/record.h"

namespace Nrbf = Veltro::SaveSystem::Nrbf;

const std::vector<std::string> LevelManager::kNoLevels;

void LevelManager::OnCreate() {
    if (Instance)
        return;
    Instance = Engine::Ref<LevelManager>(*this);
    Engine::ProcessState::Register("LevelManager.Instance", [] { Instance.Reset(); });
    levelList = &Engine::Required(gameLevels.list, "LevelManager", Object(), "level list").list;
}

Nrbf::Value LevelManager::CaptureState() {
    return Nrbf::ToValue(SaveData{level, prevLevel});
}

void LevelManager::RestoreState(const Nrbf::Value& state) {
    // Decoded into a local first, so a throw leaves both indices as they were.
    const SaveData data = Nrbf::Decode<SaveData>(state);
    level = data.level;
    prevLevel = data.prevLevel;
}
