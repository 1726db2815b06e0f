#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/core/world_system.h"
#include "engine/physics/ray_hit.h"

namespace Engine {

class BulletScene;
class Body;
class Collider;

/// The world's rigid-body simulation: `world.AddSystem<PhysicsWorld>()`. Each fixed step it
/// pushes the Transforms that game code moved, runs exactly one simulation step of the World's
/// current fixed-step length, writes dynamic bodies' poses back to their Transforms and then
/// delivers the step's trigger and collision events. Bodies and colliders join when enabled on
/// an active object and leave when disabled, deactivated or destroyed; a collider that leaves
/// while touching gets no leave or end event, and neither does its partner.
class PhysicsWorld : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// (0, -9.81, 0) unless set.
    glm::vec3 Gravity() const { return gravity_; }
    void Gravity(const glm::vec3& gravity);

    /// The nearest collider along the ray within `maxDistance` on the layers of `layerMask`.
    std::optional<RayHit> RayCast(
        const glm::vec3& origin, const glm::vec3& direction,
        float maxDistance = std::numeric_limits<float>::infinity(),
        std::uint32_t layerMask = 0xFFFFFFFBu,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
    /// Every collider on the layers of `layerMask` that touches the sphere, in joining order.
    std::vector<Ref<Collider>> SphereOverlaps(
        const glm::vec3& centre, float radius, std::uint32_t layerMask = 0xFFFFFFFFu,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);

    /// Bodies and colliders taking part now.
    std::size_t BodyCount() const;
    std::size_t ColliderCount() const;
    /// Pairs touching after the last step (triggers included).
    std::size_t TouchingPairCount() const;

    void OnFixedStep(float seconds) override;
    void OnAfterFixedStep() override;

private:
    template <class Self>
    friend class PhysicsMember;

    /// Takes a Body or a Collider into the simulation, once, under a serial of its own.
    template <class Member>
    void Join(Member& member);
    /// Takes it out again; one that is not in this world is left alone.
    template <class Member>
    void Leave(Member& member);

    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::uint64_t nextSerial_ = 1;
    std::unique_ptr<BulletScene> scene_;
};

}  // namespace Engine
