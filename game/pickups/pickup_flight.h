#pragma once

#include <functional>

#include "engine/core/tweens.h"

namespace Engine {
class SceneObject;
}

namespace Game {

/// The flight of one dropped pickup. A drop is taken at most once: touches while it flies (or
/// after it has landed, until the pool hands the clone out again) start nothing, so a pickup
/// pays exactly once per drop.
class PickupFlight {
public:
    /// True from the start of a flight until Rearm finds it over.
    bool Taken() const { return taken_; }

    /// Called on every enable: a clone handed out again may be taken again. A clone that is
    /// re-enabled while its flight still runs stays taken, so that flight alone pays.
    void Rearm(const Engine::Tweens& tweens);

    /// Marks the drop taken and runs a tween of 0..1 over `seconds` with ease-in cubic, linked
    /// to `root` so that it dies with the pickup's object.
    void Start(Engine::Tweens& tweens, Engine::SceneObject& root, float seconds,
               Engine::TweenUpdate<float> onUpdate, Engine::TweenCall onComplete);

private:
    Engine::TweenHandle handle_;
    bool taken_ = false;
};

}  // namespace Game
