#include "game/flow/loop_tracker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "game/flow/transition_events.h"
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
    const long long whole =
        std::isfinite(seconds) && seconds > 0.0 ? static_cast<long long>(seconds) : 0;
    char text[32];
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
    for (const PlayerStats::ItemData& item : stats->inventory)
        kept->SeeItem(item.type, item.level);
}

void LoopTracker::LevelCleared() {
    if (levels != nullptr && !levels->levelList.empty() &&
        levels->level == static_cast<std::int32_t>(levels->levelList.size()) - 1)
        pending_ = true;
}

void LoopTracker::ArenaLeft() {
    SaveRecord();
    if (!pending_)
        return;
    if (summary)
        summary->text = Summary();
    if (continueCaption && record)
        continueCaption->text = "Play loop " + std::to_string(record->loop + 1);
    if (Engine::SceneObject* screen = victory.TryGet())
        screen->SetActive(true);
    onVictory.Invoke();
}

void LoopTracker::ContinueLoop() {
    if (!pending_)
        return;
    pending_ = false;
    if (PlayRecord* kept = record.TryGet())
        kept->NextLoop();
    if (Engine::SceneObject* screen = victory.TryGet())
        screen->SetActive(false);
    ShowLoop();
    SaveRecord();
}

std::string LoopTracker::Summary() const {
    const PlayRecord* kept = record.TryGet();
    if (kept == nullptr)
        return {};
    std::string best = "none";
    if (kept->bestItemType != FoodType::EMPTY)
        best = std::string(KindName(kept->bestItemType)) + " of level " +
               std::to_string(kept->bestItemLevel + 1);
    return "Loop " + std::to_string(kept->loop) + " cleared\nPlay time " +
           PlayTimeText(kept->playSeconds) + "\nEnemies beaten " +
           std::to_string(kept->enemiesBeaten) + "\nBest item: " + best;
}

// However many loops a player has behind it, enemies never outrun the chef (4.5 units a second
// against the quickest preset's 3.2) and the crowd out at once stays one the arena can hold.
constexpr float kFastestLoop = 1.4f;
constexpr float kMostExtraActive = 15.0f;

void LoopTracker::ShowLoop() {
    const std::int32_t loop = record ? record->loop : 1;
    if (loopLabel) {
        loopLabel->text = "Loop " + std::to_string(loop);
        loopLabel->Object().SetActive(loop > 1);
    }
    if (EnemySpawner* arena = spawner.TryGet())
        RaiseArena(*arena, static_cast<float>(loop - 1));
}

// What every loop after the first adds to the arena, the level settings' content.
void LoopTracker::RaiseArena(EnemySpawner& arena, float later) const {
    if (levels == nullptr)
        return;
    arena.hpScale = 1.0f + levels->loopHpRaise * later;
    arena.speedScale = std::min(1.0f + levels->loopSpeedRaise * later, kFastestLoop);
    const float extra = static_cast<float>(levels->loopActiveRaise) * later;
    arena.extraActive = static_cast<std::int32_t>(std::min(extra, kMostExtraActive));
    arena.damageScale = 1.0f + levels->loopDamageRaise * later;
}

void LoopTracker::SaveRecord() {
    Veltro::SaveSystem::SaveSystem* saves = saveSystem.TryGet();
    if (saves == nullptr)
        return;
    try {
        saves->Save();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("LoopTracker: the play record was not saved: ") +
                           error.what());
    }
}

}  // namespace Game
