/*
 * Sets a collider's shape by writing plain fields, and finds its body by walking up the
 * transforms.
 */
#include "engine/physics/collider.h"

#include "engine/core/scene_object.h"
#include "engine/physics/body.h"

namespace Engine {

void Collider::SetBox(const glm::vec3& boxSize, const glm::vec3& boxCentre) {
    shape = ColliderShape::BOX;
    size = boxSize;
    centre = boxCentre;
}

void Collider::SetSphere(float sphereRadius, const glm::vec3& sphereCentre) {
    shape = ColliderShape::SPHERE;
    radius = sphereRadius;
    centre = sphereCentre;
}

void Collider::SetCapsule(float capsuleRadius, float capsuleHeight,
                          const glm::vec3& capsuleCentre) {
    // The axis field keeps its earlier value, so a capsule along x or z needs it set separately.
    shape = ColliderShape::CAPSULE;
    radius = capsuleRadius;
    height = capsuleHeight;
    centre = capsuleCentre;
}

Body* Collider::AttachedBody() const {
    for (const Transform* at = &GetTransform(); at; at = at->Parent()) {
        Body* body = at->Object().GetComponent<Body>();
        // A body outside the simulation doesn't end the search: one on a higher ancestor can still
        // be returned.
        if (body && body->InSimulation())
            return body;
    }
    return nullptr;
}

}  // namespace Engine
