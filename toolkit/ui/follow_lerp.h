#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Veltro::UI {

/// Eases its scene object towards `target` every frame: each frame covers the fraction
/// `lerpSpeed` × frame time of the remaining distance, all of it once that reaches 1.
class FollowLerp : public Engine::Component {
public:
    float lerpSpeed = 5.0f;
    Engine::Ref<Engine::Transform> target;
    Engine::Ref<Engine::Transform> myTransform;
    /// The last followed frame's duration.
    float delta = 0.0f;

    void OnCreate() override;
    void OnUpdate() override;

    /// Puts the object on the target at once. Throws Engine::MissingReferenceError when there
    /// is no target.
    void Snap();
};

}  // namespace Veltro::UI
