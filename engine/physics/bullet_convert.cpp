/*
 * Converts vectors, rotations and poses between glm and Bullet.
 */
#include "engine/physics/bullet_convert.h"

#include <LinearMath/btTransform.h>

namespace Engine {

btVector3 ToBullet(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

btQuaternion ToBullet(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

btTransform ToBullet(const Pose& pose) {
    return btTransform(ToBullet(pose.rotation), ToBullet(pose.position));
}

glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}

// glm's constructor takes w first, while Bullet's takes it last.
glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// Bullet derives the rotation from a matrix, so normalizing removes the rounding error in its
// length.
Pose ToPose(const btTransform& transform) {
    return Pose{ToGlm(transform.getOrigin()), glm::normalize(ToGlm(transform.getRotation()))};
}

}  // namespace Engine
