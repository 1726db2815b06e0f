#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Veltro::Controls {

/// Turns a camera rig by dragging on the screen with pointer button 0: a horizontal drag turns
/// `hRotation` about its up axis, a vertical one `vRotation` about its right axis. A press over
/// the interface starts no drag, and moving onto the interface ends one.
class TouchCameraGimbal : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> hRotation;
    Engine::Ref<Engine::Transform> vRotation;
    glm::vec2 sensitivity{0.5f, 0.2f};
    /// Degrees per pixel before the sensitivity, scaled so that a drag across the same fraction
    /// of any screen turns as far; recomputed before the first frame.
    float screenNormalize = 1.0f;
    /// A drag is in progress.
    bool touch = false;
    glm::vec2 mouseDelta{0.0f};
    glm::vec2 mouseLast{0.0f};
    /// The last turn in degrees.
    glm::vec2 myRotation{0.0f};

    void OnStart() override;
    void OnUpdate() override;

private:
    float ScreenWidth() const;
    void Turn(glm::vec2 pointer);
};

}  // namespace Veltro::Controls
