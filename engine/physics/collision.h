#pragma once

#include <glm/glm.hpp>

#include "engine/core/ref.h"

namespace Engine {

class Collider;
class SceneObject;

/// What a receiver learns when a collision begins or ends; seen from the receiver's side.
struct Collision {
    /// The other collider and its scene object.
    Ref<Collider> collider;
    Ref<SceneObject> object;
    /// A contact point in world space (for an ended collision, the last one seen).
    glm::vec3 point{0.0f};
    /// Unit normal at `point`, pointing from the other collider towards the receiver.
    glm::vec3 normal{0.0f};
    /// The receiver's velocity minus the other's, at the step of the contact.
    glm::vec3 relativeVelocity{0.0f};

    /// The other collider; throws MissingReferenceError when it is gone.
    Collider& Other() const { return collider.Get(); }
};

}  // namespace Engine
