/*
 * Turns a character's state changes into cross-fades on its animator. The listener added at
 * creation picks the clip, and the component's own enabled flag is the switch for the per-frame
 * speed update, so SetState decides whether OnUpdate may drive the animator's speed.
 */
#include "game/characters/state_animation.h"

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "game/characters/characters.h"

namespace Game {

void StateAnimation::OnCreate() {
    Characters* own = Object().GetComponent<Characters>();
    if (own == nullptr)
        throw Engine::MissingReferenceError("StateAnimation: no Characters on \"" +
                                            Object().Name() + "\"");
    character = Engine::Ref<Characters>(*own);
    stateChange_ =
        own->onStateChange.AddListener(Engine::Ref<StateAnimation>(*this), [this] { SetState(); });
    // The state event, not the frame loop, calls SetState, which enables the component again for a
    // running state.
    SetEnabled(false);
}

void StateAnimation::OnUpdate() {
    animator->Speed(glm::length(character->dir));
}

void StateAnimation::SetState() {
    // While its object is being deactivated the fade would start on an animator about to stop.
    if (!Object().ActiveSelf())
        return;
    // Clears the speed that OnUpdate last set; otherwise idle or walk would keep the pace of the
    // run before it.
    animator->Speed(1.0f);
    SetEnabled(false);
    switch (character->state) {
        case Characters::State::IDLE:
            FadeTo(animIdle, false);
            break;
        case Characters::State::RUN:
            FadeTo(animRun, true);
            break;
        case Characters::State::BACK:
            FadeTo(animBack, true);
            break;
        case Characters::State::WALK:
            FadeTo(animWalk, false);
            break;
    }
}

void StateAnimation::FadeTo(const std::string& animatorState, bool followSpeed) {
    animator->CrossFadeInFixedTime(animatorState, kFadeSeconds);
    if (followSpeed)
        SetEnabled(true);
}

}  // namespace Game
