#pragma once

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Engine-internal: only the physics sources include it. The conversions run for every body
// every step, so they are inline.

namespace Engine {

/// A world position and rotation.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool operator==(const Pose& other) const {
        return position == other.position && rotation == other.rotation;
    }
};

inline btVector3 ToBullet(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

inline btQuaternion ToBullet(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

inline btTransform ToBullet(const Pose& pose) {
    return btTransform(ToBullet(pose.rotation), ToBullet(pose.position));
}

inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}

inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

inline Pose ToPose(const btTransform& transform) {
    return Pose{ToGlm(transform.getOrigin()), glm::normalize(ToGlm(transform.getRotation()))};
}

}  // namespace Engine
