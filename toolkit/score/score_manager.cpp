/*
 * Holds the score and the level reward, raises an event on each write through a setter, and saves
 * the score alone.
 */
#include "toolkit/score/score_manager.h"

#include "engine/core/process_state.h"
#include "toolkit/save/nrbf/record.h"

namespace Veltro::Score {

void ScoreManager::Score(double value) {
    // Stored before the event so that listeners reading Score() see the new value; an equal value
    // raises it too.
    score = value;
    onScoreChange.Invoke();
}

void ScoreManager::LevelReward(std::int32_t value) {
    levelReward = value;
    onLevelRewardChange.Invoke();
}

void ScoreManager::OnCreate() {
    Instance = Engine::Ref<ScoreManager>(*this);
    Engine::ProcessState::Register("Veltro.Score.ScoreManager.Instance", [] { Instance.Reset(); });
}

SaveSystem::Nrbf::Value ScoreManager::CaptureState() {
    return SaveSystem::Nrbf::ToValue(SaveDataScore{score});
}

void ScoreManager::RestoreState(const SaveSystem::Nrbf::Value& state) {
    score = SaveSystem::Nrbf::Decode<SaveDataScore>(state).score;
}

}  // namespace Veltro::Score
