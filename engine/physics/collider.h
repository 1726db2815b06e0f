#pragma once

#include <glm/glm.hpp>

#include "engine/physics/physics_member.h"

namespace Engine {

class Body;
struct ColliderEntry;

enum class ColliderShape { BOX, SPHERE, CAPSULE };

/// A box, sphere or capsule volume on its object, scaled by the object's world scale. It moves
/// with the nearest Body on its object or an ancestor; with none it is static, and follows its
/// Transform when game code moves it. A trigger pushes nothing and reports enter and leave
/// events instead of collisions. The fields take effect at the next physics step or query.
class Collider : public PhysicsMember<Collider> {
public:
    ColliderShape shape = ColliderShape::BOX;
    /// Box edge lengths, in the object's local units.
    glm::vec3 size{1.0f};
    /// Offset of the shape from the object's origin, in local units.
    glm::vec3 centre{0.0f};
    /// Sphere and capsule radius.
    float radius = 0.5f;
    /// Capsule length from end to end, the caps included (at least twice the radius).
    float height = 2.0f;
    /// Capsule axis in local space: 0 = x, 1 = y, 2 = z.
    int axis = 1;
    bool isTrigger = false;

    void SetBox(const glm::vec3& boxSize, const glm::vec3& boxCentre = glm::vec3(0.0f));
    void SetSphere(float sphereRadius, const glm::vec3& sphereCentre = glm::vec3(0.0f));
    void SetCapsule(float capsuleRadius, float capsuleHeight,
                    const glm::vec3& capsuleCentre = glm::vec3(0.0f));

    /// The body it moves with (the nearest enabled Body on its object or an ancestor), or
    /// nullptr for a static collider.
    Body* AttachedBody() const;

private:
    friend class PhysicsWorld;
    friend class BulletScene;

    ColliderEntry* entry_ = nullptr;  // its side of the simulation, while it takes part
};

}  // namespace Engine
