#pragma once

#include <glm/glm.hpp>

#include "engine/camera/ray.h"
#include "engine/core/ref.h"

namespace Engine {

class Collider;
class SceneObject;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    USE_GLOBAL,  ///< as Physics::queriesHitTriggers says
    IGNORE,
    COLLIDE,
};

/// The first collider a ray met.
struct RayHit {
    glm::vec3 point{0.0f};
    /// The surface normal at `point`, of unit length, facing the ray's origin side.
    glm::vec3 normal{0.0f};
    /// From the ray's origin to `point`, in world units.
    float distance = 0.0f;
    Ref<Collider> collider;
    Ref<SceneObject> object;
};

}  // namespace Engine
