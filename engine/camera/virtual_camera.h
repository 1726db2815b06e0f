#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {

class Transform;

/// A view that the main camera's CameraRig can take: a pose (its transform, optionally kept at
/// an offset from a followed transform) and a field of view. Of the enabled virtual cameras the
/// live one has the highest priority; among equal priorities the one enabled or given a new
/// priority most recently is live.
class VirtualCamera : public Component {
public:
    /// The live camera, or an empty Ref when no virtual camera is active and enabled.
    static Ref<VirtualCamera> Live();

    /// Vertical field of view in degrees that the rig gives the main camera.
    float fieldOfView = 60.0f;
    /// When set, the camera keeps its world position at `followOffset` from this transform.
    Ref<Transform> follow;
    glm::vec3 followOffset{0.0f};

    int Priority() const { return priority_; }
    /// A new value makes this camera the most recently raised one among its equals.
    void Priority(int priority);

    /// Where the view is this frame: the followed point, else the transform's position.
    glm::vec3 ViewPosition() const;
    glm::quat ViewRotation() const;
    /// A higher priority, or an equal one raised more recently.
    bool Outranks(const VirtualCamera& other) const;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnAfterUpdate() override;

private:
    void Raise();

    int priority_ = 0;
    std::uint64_t raisedAt_ = 0;
};

}  // namespace Engine
