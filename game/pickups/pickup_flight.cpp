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
                         std::function<void(float)> onUpdate, std::function<void()> onComplete) {
    taken_ = true;
    Engine::TweenOptions options;
    options.ease = Engine::Ease::InCubic;
    options.link = Engine::Ref<Engine::SceneObject>(root);
    options.onComplete = std::move(onComplete);
    handle_ = tweens.Value<float>(
        0.0f, 1.0f, seconds, [update = std::move(onUpdate)](const float& v) { update(v); },
        std::move(options));
}

}  // namespace Game
