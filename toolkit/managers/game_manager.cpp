/*
 * Claims the static Instance for the first manager and converts three settings to and from a saved
 * record.
 */
#include "toolkit/managers/game_manager.h"

#include "engine/core/process_state.h"
#include "toolkit/save/nrbf/record.h"

namespace Nrbf = Veltro::SaveSystem::Nrbf;

void GameManager::OnCreate() {
    if (Instance)
        return;
    Instance = Engine::Ref<GameManager>(*this);
    Engine::ProcessState::Register("GameManager.Instance", [] { Instance.Reset(); });
}

void GameManager::OnStart() {
    onInit.Invoke();
}

Nrbf::Value GameManager::CaptureState() {
    // The values are matched by position, and swapped bools would still compile, so keep
    // SaveData's declaration order.
    return Nrbf::ToValue(SaveData{sounds, hasAds, vibration});
}

void GameManager::RestoreState(const Nrbf::Value& state) {
    const SaveData data = Nrbf::Decode<SaveData>(state);
    sounds = data.sounds;
    hasAds = data.hasAds;
    vibration = data.vibration;
}
