/*
 * Counts what the current loop has come to and moves it in and out of the save. The counting
 * methods do nothing while a victory is pending, so the totals stay as they were at the clear
 * until NextLoop or Clear empties them. Loading first fills in members the saved record lacks,
 * then decodes it strictly, then forces each number into the range play can produce.
 */
#include "game/flow/play_record.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/process_state.h"
#include "toolkit/save/nrbf/record.h"

namespace Game {

namespace Nrbf = Veltro::SaveSystem::Nrbf;

namespace {

// The members of `saved`, then those of `fresh` that `saved` lacks.
std::vector<Nrbf::ClassObject::NamedMember> MembersWithDefaults(const Nrbf::ClassObject& saved,
                                                                const Nrbf::ClassObject& fresh) {
    std::vector<Nrbf::ClassObject::NamedMember> members;
    // Saved members keep their own names and types, even unknown or mistyped ones, so that the
    // decoder still judges them.
    for (std::size_t i = 0; i < saved.MemberCount(); ++i)
        members.push_back(
            {saved.MemberInfoAt(i).name, saved.MemberInfoAt(i).type, saved.ValueAt(i)});
    for (std::size_t i = 0; i < fresh.MemberCount(); ++i) {
        if (saved.Find(fresh.MemberInfoAt(i).name) == nullptr)
            members.push_back(
                {fresh.MemberInfoAt(i).name, fresh.MemberInfoAt(i).type, fresh.ValueAt(i)});
    }
    return members;
}

// A record written by an earlier build lacks the members added since: they take the values a
// fresh record has, while every member the file does hold is still decoded strictly.
Nrbf::Value WithDefaults(const Nrbf::Value& state) {
    // Anything but a class is passed on unchanged for Decode to deal with.
    if (!state.IsClass())
        return state;
    const Nrbf::ClassObject& saved = state.AsClass();
    const Nrbf::Value fresh = Nrbf::ToValue(PlayRecord::SaveData{});
    std::vector<Nrbf::ClassObject::NamedMember> members =
        MembersWithDefaults(saved, fresh.AsClass());
    // Nothing was added, so the original value serves and no copy is built.
    if (members.size() == saved.MemberCount())
        return state;
    return Nrbf::Value::Class(Nrbf::ClassObject::Make(saved.Name(), saved.Library(),
                                                      std::move(members), saved.IsValueType()));
}

}  // namespace

void PlayRecord::SeeItem(FoodType type, std::int32_t level) {
    if (type == FoodType::EMPTY || victoryPending)
        return;
    // The type must be checked as well, because a first item of level 0 is not above the initial
    // bestItemLevel of 0. On equal levels the earlier item stays, whatever its kind.
    if (bestItemType == FoodType::EMPTY || level > bestItemLevel) {
        bestItemType = type;
        bestItemLevel = level;
    }
}

void PlayRecord::CountKill() {
    if (enemiesBeaten < INT32_MAX && !victoryPending)
        ++enemiesBeaten;
}

void PlayRecord::AddPlayTime(double seconds) {
    if (std::isfinite(seconds) && seconds > 0.0 && !victoryPending)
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
    // Clearing the flag is what lets time, kills and items count again.
    victoryPending = false;
}

void PlayRecord::OnCreate() {
    if (Instance)
        return;
    Instance = Engine::Ref<PlayRecord>(*this);
    // Only the record that became Instance gets this far, so a later copy registers no reset.
    Engine::ProcessState::Register("Game.PlayRecord.Instance", [] { Instance.Reset(); });
}

Nrbf::Value PlayRecord::CaptureState() {
    return Nrbf::ToValue(
        SaveData{loop, playSeconds, enemiesBeaten, bestItemType, bestItemLevel, victoryPending});
}

void PlayRecord::RestoreState(const Nrbf::Value& state) {
    // Both steps that can throw finish before the first field is written.
    const SaveData data = Nrbf::Decode<SaveData>(WithDefaults(state));
    loop = std::max(data.loop, 1);
    playSeconds = std::isfinite(data.playSeconds) ? std::max(data.playSeconds, 0.0) : 0.0;
    enemiesBeaten = std::max(data.enemiesBeaten, 0);
    const bool known = data.bestItemType == FoodType::SOLID || data.bestItemType == FoodType::DRINK;
    // Type and level stand or fall together: SOLID with level -1 becomes EMPTY with level 0, as
    // does an unknown type with any level.
    bestItemType = known && data.bestItemLevel >= 0 ? data.bestItemType : FoodType::EMPTY;
    bestItemLevel = bestItemType == FoodType::EMPTY ? 0 : data.bestItemLevel;
    victoryPending = data.victoryPending;
}

}  // namespace Game
