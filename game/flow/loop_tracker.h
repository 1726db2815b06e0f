#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_text.h"
#include "game/flow/keepsakes.h"
#include "game/flow/play_record.h"

namespace Veltro::SaveSystem {
class SaveSystem;
}

namespace Game {

class EnemySpawner;
class ItemNames;
class LevelSettings;
class PlayerStats;
class TransitionEvents;

/// Follows the play of the game scene into the play record: the time played (paused time does
/// not count), every kill and every item made. Clearing the last level shows the victory screen
/// as the arena is left, before the levels start over; continuing from it begins the next loop,
/// whose number the loop label shows ("Loop 2") and whose enemies are tougher, quicker and
/// harder hitting, and pay less, by the levels' loop raises. A cleared loop's time goes to the
/// keepsakes, which keep the best of them. The record is saved whenever the arena closes, the world
/// pauses and a loop begins. The victory is saved in the record the moment the last level is
/// cleared: a start that finds it pending shows the victory screen again, so that quitting on it
/// (or before the arena is left) still leads into the next loop, from the first level.
class LoopTracker : public Engine::Component {
public:
    /// However many loops a player has behind it, enemies run at most this many times their
    /// presets' speed, and this many more than the arena's limit are out at once. The quickest
    /// presets (3 and 3.2) then pass the chef's 4.5 units a second by a tenth, so a crowd that
    /// closes in catches a player who only runs; much faster, a level of them could no longer be
    /// won by moving at all. The crowd stays one the arena can hold.
    static constexpr float kFastestLoop = 1.55f;
    static constexpr std::int32_t kMostExtraActive = 15;

    Engine::Ref<PlayRecord> record;
    /// Keeps the best loop time; optional.
    Engine::Ref<Keepsakes> keepsakes;
    /// Names the best item; without them it is told by kind and level.
    const ItemNames* names = nullptr;
    Engine::Ref<Veltro::SaveSystem::SaveSystem> saveSystem;
    LevelSettings* levels = nullptr;
    PlayerStats* stats = nullptr;
    Engine::Ref<EnemySpawner> spawner;
    Engine::Ref<TransitionEvents> cycle;
    /// The victory screen's root, its summary text and its continue button's caption.
    Engine::Ref<Engine::SceneObject> victory;
    Engine::Ref<Engine::UiText> summary;
    Engine::Ref<Engine::UiText> continueCaption;
    /// Shown from the second loop on.
    Engine::Ref<Engine::UiText> loopLabel;
    /// Raised when the victory screen shows.
    Engine::Event onVictory;

    /// True from the clear of the last level until the victory screen is left, across starts.
    bool VictoryPending() const;
    /// Whether the loop the victory screen shows beat the best loop time before it.
    bool NewBest() const { return newBest_; }
    /// Leaves the victory screen: the next loop begins, from the first level.
    void ContinueLoop();
    /// The summary text for the loop so far, as the victory screen shows it.
    std::string Summary() const;
    /// Shows the record's loop: the label and the enemies' toughness.
    void ShowLoop();
    /// Saves the record with the other managers; a failure is logged, never thrown.
    void SaveRecord();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPauseChanged(bool paused) override;

private:
    void SeeGrid();
    void LevelCleared();
    void ArenaLeft();
    void ShowVictory();
    void FirstLevel();
    void RaiseArena(EnemySpawner& arena, float later) const;

    std::string BestItemText() const;
    std::string LoopTimeText() const;

    bool newBest_ = false;
    Engine::Subscription merge_;
    Engine::Subscription setSlot_;
};

/// "m:ss" of a play time, or "h:mm:ss" from an hour on.
std::string PlayTimeText(double seconds);

}  // namespace Game
