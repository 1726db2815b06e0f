#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics_member.h"

namespace Engine {

/// A rigid body: the colliders on its object and its descendants (down to the next Body) move
/// with it as one. Dynamic bodies are moved by the simulation and write their world pose back
/// to the Transform after every step; kinematic ones follow their Transform (or MovePosition /
/// MoveRotation) and push dynamic bodies aside. The fields take effect at the next physics step.
class Body : public PhysicsMember<Body> {
public:
    /// Kilograms; a value that is not positive and finite is used as 1e-3.
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    /// Linear damping per second: 0 keeps the speed, larger values slow the body down.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    /// Axes (in world space) about which the simulation never turns the body. A body frozen on
    /// every axis is treated as a character and never falls asleep.
    glm::bvec3 frozenRotation{false};
    /// Axes (in world space) along which the simulation never moves the body: neither contacts,
    /// gravity nor a velocity set on it carry it along them, and only placing it there does.
    glm::bvec3 frozenPosition{false};
    /// Keeps the body awake for good, even when it is not frozen.
    bool neverSleeps = false;

    /// Freezes or frees rotation about every axis.
    void FreezeRotation(bool frozen) { frozenRotation = glm::bvec3(frozen); }
    bool RotationFrozen() const { return glm::all(frozenRotation); }

    /// Linear velocity in world units per second, as of the last physics step or the last set.
    glm::vec3 Velocity() const { return velocity_; }
    /// Replaces the velocity (and wakes the body) at the next physics step.
    void Velocity(const glm::vec3& velocity);
    /// Radians per second about each world axis.
    glm::vec3 AngularVelocity() const { return angularVelocity_; }
    void AngularVelocity(const glm::vec3& velocity);

    /// Moves a kinematic body to `position` during the next step, so that the bodies it meets
    /// see it moving; a dynamic body is placed there. Outside the simulation the Transform is
    /// set at once.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

private:
    friend class PhysicsWorld;
    friend class BulletScene;

    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    bool velocityDirty_ = false;
    bool angularVelocityDirty_ = false;
    std::optional<glm::vec3> pendingPosition_;
    std::optional<glm::quat> pendingRotation_;
};

}  // namespace Engine
