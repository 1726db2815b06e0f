#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/tweens.h"
#include "engine/core/world.h"

namespace TestSupport {

/// An effect that puts itself back into the pool half a second after it appears, as the game's
/// effect templates do.
class ShortEffect : public Engine::Component {
public:
    void OnEnabled() override {
        const Engine::Ref<Engine::SceneObject> self(Object());
        World().Tweens().DelayedCall(
            0.5f, [self] { self->SetActive(false); }, self);
    }
};

}  // namespace TestSupport
