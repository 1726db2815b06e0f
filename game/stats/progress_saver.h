#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Game {

class PlayerStats;

/// Saves the player's stats while play changes them, so that a game killed outright loses
/// nothing done in the grid and little of a fight: at the end of every frame in which an item
/// was bought, merged or moved, and, while the money changes otherwise (the arena's pickups), at
/// most once every `moneyInterval` seconds. A save that fails is logged and play goes on.
class ProgressSaver : public Engine::Component {
public:
    PlayerStats* stats = nullptr;
    /// Least time between two saves made for money alone, in real seconds.
    float moneyInterval = 1.0f;

    void OnStart() override;
    void OnAfterUpdate() override;

private:
    PlayerStats& Stats() const;

    Engine::Subscription setSlot_;
    Engine::Subscription score_;
    bool gridChanged_ = false;
    bool moneyChanged_ = false;
    /// The first frame only rebuilds the grid from the save: nothing new to keep.
    bool firstFrame_ = true;
    float sinceSave_ = 0.0f;
};

}  // namespace Game
