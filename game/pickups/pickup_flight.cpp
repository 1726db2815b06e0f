/*
 * Guards a drop against being collected twice: Start sets taken_ and keeps the tween's handle, and
 * Rearm clears the flag only if that tween is no longer active.
 */
#include "game/pickups/pickup_flight.h"

#include <utility>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Game {

void PickupFlight::Rearm(const Engine::Tweens& tweens) {
    if (!tweens.IsActive(handle_))
        taken_ = false;
}

void PickupFlight::Start(Engine::Tweens& tweens, Engine::SceneObject& root, float seconds,
                         Engine::TweenUpdate<float> onUpdate, Engine::TweenCall onComplete) {
    // Set before the tween exists, so whatever creating it may call already finds the drop taken.
    taken_ = true;
    Engine::TweenOptions options;
    options.ease = Engine::Ease::InCubic;
    options.link = Engine::Ref<Engine::SceneObject>(root);
    options.onComplete = std::move(onComplete);
    handle_ = tweens.Value<float>(0.0f, 1.0f, seconds, std::move(onUpdate), std::move(options));
}

}  // namespace Game
