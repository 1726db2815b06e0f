/*
 * Gives static access to physics: settings live here for the whole process, while each query is
 * forwarded to the PhysicsWorld of whichever World is current at the call. With no such system, a
 * query throws instead of returning an empty result.
 */
#include "engine/physics/physics.h"

#include <stdexcept>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace Engine {

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    layers_.Ignore(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return layers_.Ignored(a, b);
}

void Physics::ResetSettings() {
    // Resetting raises the matrix version only if some pair was ignored, so resetting untouched
    // settings does not make pairs look stale.
    layers_.Reset();
    queriesHitTriggers = true;
}

PhysicsWorld& Physics::Current() {
    auto* physics = World::Current().GetSystem<PhysicsWorld>();
    if (!physics)
        throw std::logic_error("Physics: the current world has no PhysicsWorld system");
    return *physics;
}

bool Physics::HitsTriggers(QueryTriggerInteraction triggers) {
    // Only USE_GLOBAL reads the shared flag; an explicit choice overrides it, and whatever is not
    // COLLIDE leaves triggers out.
    if (triggers == QueryTriggerInteraction::USE_GLOBAL)
        return queriesHitTriggers;
    return triggers == QueryTriggerInteraction::COLLIDE;
}

std::optional<RayHit> Physics::RayCast(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance, std::uint32_t layerMask,
                                       QueryTriggerInteraction triggers) {
    // The trigger option goes on unresolved, since PhysicsWorld resolves it through HitsTriggers;
    // queries made directly on a world therefore follow the same setting.
    return Current().RayCast(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RayHit> Physics::RayCast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                       QueryTriggerInteraction triggers) {
    return Current().RayCast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<Ref<Collider>> Physics::SphereOverlaps(const glm::vec3& centre, float radius,
                                                   std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    return Current().SphereOverlaps(centre, radius, layerMask, triggers);
}

}  // namespace Engine
