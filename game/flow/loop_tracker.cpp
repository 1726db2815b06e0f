/*
 * Feeds play events into the play record and carries a won loop over into the next. Grid changes,
 * kills and frame time go to the record as they happen; clearing the last level closes its totals,
 * and leaving the arena then brings up the victory screen. Continuing advances the record, puts
 * the levels back to the first and scales the arena for the new loop number. The record's
 * pending-victory flag links these steps and is saved with it, so a restart picks up at the
 * screen.
 */
#include "game/flow/loop_tracker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "game/flow/transition_events.h"
#include "game/grid/item_names.h"
#include "game/levels/level_settings.h"
#include "game/spawning/enemy_spawner.h"
#include "game/stats/player_stats.h"
#include "toolkit/save/save_system.h"

namespace Game {
namespace {

const char* KindName(FoodType type) {
    return type == FoodType::DRINK ? "drink" : "food";
}

}  // namespace

std::string PlayTimeText(double seconds) {
    // The fraction is cut off, so 59.9 reads as 0:59. The finite check comes before the cast
    // because converting NaN or infinity to an integer is undefined.
    const long long whole =
        std::isfinite(seconds) && seconds > 0.0 ? static_cast<long long>(seconds) : 0;
    char text[32];
    // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds: "1:02:05". Below an hour the
    // minutes are not padded, so 65 reads "1:05".
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

void LoopTracker::OnCreate() {
    const Engine::Ref<LoopTracker> self(*this);
    if (stats) {
        merge_ = stats->onMerge.AddListener(self, [this] { SeeGrid(); });
        setSlot_ = stats->onSetSlot.AddListener(self, [this] { SeeGrid(); });
    }
    if (EnemySpawner* arena = spawner.TryGet()) {
        arena->onEnemyKilled.AddPersistentListener(self, [this] {
            if (PlayRecord* kept = record.TryGet())
                kept->CountKill();
        });
        arena->onLevelCleared.AddPersistentListener(self, [this] { LevelCleared(); });
    }
    if (TransitionEvents* phases = cycle.TryGet())
        phases->onShootingOut.AddPersistentListener(self, [this] { ArenaLeft(); });
    if (Engine::SceneObject* screen = victory.TryGet())
        screen->SetActive(false);
}

void LoopTracker::OnStart() {
    ShowLoop();
    if (record && record->victoryPending)
        ShowVictory();
}

bool LoopTracker::VictoryPending() const {
    return record && record->victoryPending;
}

void LoopTracker::OnUpdate() {
    if (PlayRecord* kept = record.TryGet())
        kept->AddPlayTime(World().Time().DeltaTime());
}

void LoopTracker::OnPauseChanged(bool paused) {
    if (paused)
        SaveRecord();
}

void LoopTracker::SeeGrid() {
    PlayRecord* kept = record.TryGet();
    if (kept == nullptr || stats == nullptr)
        return;
    // The whole inventory is offered on each change, not just the slot that changed. Repeats do no
    // harm, as the record only takes an item of a higher level than its best and ignores empty
    // slots.
    for (const PlayerStats::ItemData& item : stats->inventory)
        kept->SeeItem(item.type, item.level);
}

// The loop is won here, not when its screen is seen: the totals close and the victory is saved
// at once, so that no way out of the game from now on can lose it.
void LoopTracker::LevelCleared() {
    PlayRecord* kept = record.TryGet();
    // Levels count from 0, so with ten of them only level 9 closes the loop. The empty list is
    // ruled out first because its last index would be -1.
    if (kept == nullptr || levels == nullptr || levels->levelList.empty() ||
        levels->level != static_cast<std::int32_t>(levels->levelList.size()) - 1)
        return;
    // Set before the save so that the file holds the victory. From here the record refuses further
    // time, kills and items, which fixes the time that ShowVictory later hands to the keepsakes.
    kept->victoryPending = true;
    SaveRecord();
}

void LoopTracker::ArenaLeft() {
    SaveRecord();
    if (VictoryPending())
        ShowVictory();
}

// The best loop time is taken when the victory first shows; shown again after a restart, the
// same time is no new best.
void LoopTracker::ShowVictory() {
    const PlayRecord* kept = record.TryGet();
    Keepsakes* best = keepsakes.TryGet();
    // Must be settled before the summary is built, because LoopTimeText reads newBest_ to choose
    // between "New best!" and the older best time.
    newBest_ = kept != nullptr && best != nullptr && best->FinishLoop(kept->playSeconds);
    if (newBest_)
        SaveRecord();
    if (summary)
        summary->text = Summary();
    // The record still holds the finished loop here; its number rises only in ContinueLoop, hence
    // the + 1.
    if (continueCaption && record)
        continueCaption->text = "Play loop " + std::to_string(record->loop + 1);
    if (Engine::SceneObject* screen = victory.TryGet())
        screen->SetActive(true);
    onVictory.Invoke();
}

void LoopTracker::ContinueLoop() {
    PlayRecord* kept = record.TryGet();
    if (kept == nullptr || !kept->victoryPending)
        return;
    newBest_ = false;
    // This also clears victoryPending, so a second press of the button stops at the check above
    // instead of skipping a loop.
    kept->NextLoop();
    FirstLevel();
    if (Engine::SceneObject* screen = victory.TryGet())
        screen->SetActive(false);
    ShowLoop();
    // Saved last, once the record holds the new loop number and empty totals.
    SaveRecord();
}

// Leaving the arena has set the levels back already, unless the game ended between the clear
// and the exit: the new loop starts from the first level all the same.
void LoopTracker::FirstLevel() {
    if (levels == nullptr || levels->level == 0)
        return;
    levels->level = 0;
    try {
        // A failed save is only logged: the level is already 0 in memory, and the listeners below
        // are told of it either way.
        levels->Save();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("LoopTracker: the first level was not saved: ") +
                           error.what());
    }
    levels->onLevel.Invoke();
}

std::string LoopTracker::Summary() const {
    const PlayRecord* kept = record.TryGet();
    if (kept == nullptr)
        return {};
    return "Loop " + std::to_string(kept->loop) + " cleared\n" + LoopTimeText() +
           "\nEnemies beaten " + std::to_string(kept->enemiesBeaten) +
           "\nBest item: " + BestItemText();
}

std::string LoopTracker::BestItemText() const {
    // Dereferenced without a check, here and in LoopTimeText: Summary calls both only after it has
    // found the record.
    const PlayRecord& kept = *record;
    if (kept.bestItemType == FoodType::EMPTY)
        return "none";
    // Stored levels start at 0 and shown ones at 1, so a stored 4 reads as "level 5". The name
    // lookup keeps the stored number.
    const std::string level = std::to_string(kept.bestItemLevel + 1);
    const std::string* name =
        names != nullptr ? &names->Of(kept.bestItemType, kept.bestItemLevel) : nullptr;
    if (name == nullptr || name->empty())
        return std::string(KindName(kept.bestItemType)) + " of level " + level;
    return *name + " (level " + level + ")";
}

std::string LoopTracker::LoopTimeText() const {
    std::string text = "Play time " + PlayTimeText(record->playSeconds);
    if (newBest_)
        return text + "  New best!";
    if (const Keepsakes* best = keepsakes.TryGet(); best && best->bestLoopSeconds > 0.0)
        text += "  (best " + PlayTimeText(best->bestLoopSeconds) + ")";
    return text;
}

void LoopTracker::ShowLoop() {
    const std::int32_t loop = record ? record->loop : 1;
    if (loopLabel) {
        loopLabel->text = "Loop " + std::to_string(loop);
        loopLabel->Object().SetActive(loop > 1);
    }
    // The first loop passes 0, which makes each scale 1 and the extra crowd 0. The values are
    // computed from the loop number rather than multiplied onto the old ones, so calling this
    // again does not stack them.
    if (EnemySpawner* arena = spawner.TryGet())
        RaiseArena(*arena, static_cast<float>(loop - 1));
}

// What every loop after the first adds to the arena, the level settings' content.
void LoopTracker::RaiseArena(EnemySpawner& arena, float later) const {
    if (levels == nullptr)
        return;
    arena.hpScale = 1.0f + levels->loopHpRaise * later;
    // With a raise of 0.1, the seventh loop has later = 6 and would reach 1.6, so it is held at
    // 1.55.
    arena.speedScale = std::min(1.0f + levels->loopSpeedRaise * later, kFastestLoop);
    const float extra = static_cast<float>(levels->loopActiveRaise) * later;
    // Capped while still a float, so that a huge loop number cannot overflow the cast. A raise of
    // 2 with later = 10 gives 20, cut to 15.
    arena.extraActive =
        static_cast<std::int32_t>(std::min(extra, static_cast<float>(kMostExtraActive)));
    arena.damageScale = 1.0f + levels->loopDamageRaise * later;
    // Compounds, unlike the linear raises above: a cut of 0.1 leaves 0.9 in the second loop and
    // 0.81 in the third, shrinking without going below zero for cuts under 1.
    arena.dropScale = std::pow(1.0f - levels->loopDropCut, later);
    arena.laterLoops = later;
}

void LoopTracker::SaveRecord() {
    Veltro::SaveSystem::SaveSystem* saves = saveSystem.TryGet();
    if (saves == nullptr)
        return;
    saves->TrySave("LoopTracker", "the play record was");
}

}  // namespace Game
