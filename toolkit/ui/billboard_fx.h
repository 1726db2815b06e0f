#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Veltro::UI {

/// Keeps its scene object turned with the main camera: after every frame's updates its world
/// rotation becomes the camera's rotation times the rotation it had before its first frame.
class BillboardFX : public Engine::Component {
public:
    /// The main camera's transform, taken before the first frame.
    Engine::Ref<Engine::Transform> cam;
    Engine::Ref<Engine::Transform> myTransform;
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void OnCreate() override;
    void OnStart() override;
    /// Throws Engine::MissingReferenceError when there was no main camera at start.
    void OnAfterUpdate() override;
};

}  // namespace Veltro::UI
