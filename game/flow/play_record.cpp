/*
 * Keeps running totals for one loop and moves them to and from a save record. Play feeds the
 * counters through guarded adders, NextLoop and Clear share ClearTotals and differ only in the
 * loop number, and RestoreState brings loaded values back into the ranges the adders keep.
 */
#include "game/flow/play_record.h"

#include <algorithm>
#include <cmath>

#include "engine/core/process_state.h"
#include "toolkit/save/nrbf/record.h"

namespace Game {

namespace Nrbf = Veltro::SaveSystem::Nrbf;

void PlayRecord::SeeItem(FoodType type, std::int32_t level) {
    if (type == FoodType::EMPTY)
        return;
    // The EMPTY test lets a first item of level 0 in, as 0 > 0 would refuse it. On equal levels
    // the earlier item stays.
    if (bestItemType == FoodType::EMPTY || level > bestItemLevel) {
        bestItemType = type;
        bestItemLevel = level;
    }
}

void PlayRecord::CountKill() {
    // Stops at the maximum, since signed overflow is undefined.
    if (enemiesBeaten < INT32_MAX)
        ++enemiesBeaten;
}

void PlayRecord::AddPlayTime(double seconds) {
    if (std::isfinite(seconds) && seconds > 0.0)
        playSeconds += seconds;
}

void PlayRecord::NextLoop() {
    if (loop < INT32_MAX)
        ++loop;
    ClearTotals();
}

void PlayRecord::Clear() {
    loop = 1;
    ClearTotals();
}

void PlayRecord::ClearTotals() {
    playSeconds = 0.0;
    enemiesBeaten = 0;
    bestItemType = FoodType::EMPTY;
    bestItemLevel = 0;
}

void PlayRecord::OnCreate() {
    if (Instance)
        return;
    Instance = Engine::Ref<PlayRecord>(*this);
    Engine::ProcessState::Register("Game.PlayRecord.Instance", [] { Instance.Reset(); });
}

Nrbf::Value PlayRecord::CaptureState() {
    return Nrbf::ToValue(SaveData{loop, playSeconds, enemiesBeaten, bestItemType, bestItemLevel});
}

void PlayRecord::RestoreState(const Nrbf::Value& state) {
    // Decoded into a local first, so a throw leaves the fields as they were.
    const SaveData data = Nrbf::Decode<SaveData>(state);
    loop = std::max(data.loop, 1);
    playSeconds = std::isfinite(data.playSeconds) ? std::max(data.playSeconds, 0.0) : 0.0;
    enemiesBeaten = std::max(data.enemiesBeaten, 0);
    const bool known = data.bestItemType == FoodType::SOLID || data.bestItemType == FoodType::DRINK;
    // Type and level are mended as a pair: SOLID at level -1 becomes EMPTY at level 0.
    bestItemType = known && data.bestItemLevel >= 0 ? data.bestItemType : FoodType::EMPTY;
    bestItemLevel = bestItemType == FoodType::EMPTY ? 0 : data.bestItemLevel;
}

}  // namespace Game
