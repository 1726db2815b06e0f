#pragma once

#include <cstdint>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace Game {

class PlayerStats;

/// Walks a new player through the merge phase: buy items ("buy"), merge two ("merge"), press the
/// action button ("action"). Runs only when the loaded save held no item.
class TutorialGrid : public Engine::Component {
public:
    PlayerStats* stats = nullptr;
    Engine::Ref<Engine::Animator> anim;
    Engine::Ref<Engine::Button> actionButton;
    std::int32_t boughtItems = 0;

    void OnStart() override;

private:
    void StatsSetSlot();
    void OnMerge();
    void OnAction();
    void PlayState(std::string_view state);
    /// `stats`; throws MissingReferenceError when it is not set.
    PlayerStats& Stats() const;

    Engine::Subscription setSlotListener;
    Engine::Subscription mergeListener;
    Engine::Subscription actionListener;
};

}  // namespace Game
