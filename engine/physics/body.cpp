/*
 * Holds velocity and pose requests until BulletScene's next sync of the body, which applies them
 * and clears them.
 */
#include "engine/physics/body.h"

#include "engine/core/scene_object.h"

namespace Engine {

void Body::Velocity(const glm::vec3& velocity) {
    velocity_ = velocity;
    // WriteBack stores the simulated velocity in the same field, so only this flag gets a set
    // value pushed to Bullet.
    velocityDirty_ = true;
}

void Body::AngularVelocity(const glm::vec3& velocity) {
    angularVelocity_ = velocity;
    angularVelocityDirty_ = true;
}

void Body::MovePosition(const glm::vec3& position) {
    // A second call before the sync replaces the first target.
    if (InSimulation())
        pendingPosition_ = position;
    else
        GetTransform().Position(position);
}

void Body::MoveRotation(const glm::quat& rotation) {
    if (InSimulation())
        pendingRotation_ = glm::normalize(rotation);
    else
        GetTransform().Rotation(rotation);
}

}  // namespace Engine
