/*
 * Listeners only raise flags during the frame; OnAfterUpdate then turns them into one save at
 * most, however many slots or scores changed.
 */
#include "game/stats/progress_saver.h"

#include <string>

#include "engine/core/ref.h"
#include "engine/core/required.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/stats/player_stats.h"

namespace Game {

void ProgressSaver::OnStart() {
    PlayerStats& saved = Stats();
    const Engine::Ref<ProgressSaver> self(*this);
    setSlot_ = saved.onSetSlot.AddListener(self, [this] { gridChanged_ = true; });
    score_ = saved.onScoreUpdate.AddListener(self, [this] { moneyChanged_ = true; });
    // Starts with the interval already full, so the first money change after the opening frame
    // need not wait.
    sinceSave_ = moneyInterval;
}

void ProgressSaver::OnAfterUpdate() {
    sinceSave_ += World().Time().UnscaledDeltaTime();
    if (firstFrame_) {
        firstFrame_ = false;
        gridChanged_ = moneyChanged_ = false;
        return;
    }
    // With an interval of 1, money changed 0.4 seconds after a save stays flagged until 1 is
    // reached, unless a grid change saves both sooner.
    if (!gridChanged_ && !(moneyChanged_ && sinceSave_ >= moneyInterval))
        return;
    gridChanged_ = moneyChanged_ = false;
    sinceSave_ = 0.0f;
    Stats().TrySave("during play");
}

PlayerStats& ProgressSaver::Stats() const {
    return Engine::Required(stats, "ProgressSaver", Object(), "PlayerStats");
}

}  // namespace Game
