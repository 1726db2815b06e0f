#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {
class Animator;
}

namespace Game {

class Characters;

/// Cross-fades the character's animator to the state's clip whenever the character's state
/// changes. It is enabled only while running (RUN, BACK), when its per-frame step plays the
/// run cycle at the speed of the push on the stick.
class StateAnimation : public Engine::Component {
public:
    static constexpr float kFadeSeconds = 0.2f;

    Engine::Ref<Engine::Animator> animator;
    std::string animIdle = "idle";
    std::string animRun = "run";
    std::string animBack = "runBack";
    std::string animWalk = "walkZombi";
    /// The Characters on this object, taken at creation.
    Engine::Ref<Characters> character;

    void OnCreate() override;
    void OnUpdate() override;
    /// Listens to the character's onStateChange.
    void SetState();

private:
    void FadeTo(const std::string& animatorState, bool followSpeed);

    Engine::Subscription stateChange_;
};

}  // namespace Game
