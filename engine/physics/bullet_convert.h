#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Bullet's types stay declared only: the definitions come from the sources that use them.
class btVector3;
class btQuaternion;
class btTransform;

namespace Engine {

/// A world position and rotation.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool operator==(const Pose& other) const {
        return position == other.position && rotation == other.rotation;
    }
};

btVector3 ToBullet(const glm::vec3& v);
btQuaternion ToBullet(const glm::quat& q);
btTransform ToBullet(const Pose& pose);
glm::vec3 ToGlm(const btVector3& v);
glm::quat ToGlm(const btQuaternion& q);
Pose ToPose(const btTransform& transform);

}  // namespace Engine
