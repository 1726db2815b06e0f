#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/ray_hit.h"

namespace Engine {

class Collider;
class PhysicsWorld;

/// Process-wide physics settings and queries on the current World's PhysicsWorld.
class Physics {
public:
    static constexpr int DefaultLayer = 0;
    /// Ray casts skip this layer unless their mask names it.
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycastLayer);

    /// Whether queries report triggers when they leave it to the global setting.
    static inline bool queriesHitTriggers = true;

    /// Stops (or restores) contacts between the two layers; throws std::out_of_range outside
    /// 0..31. Pairs that touch now stop at the next step.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static const LayerMatrix& Layers() { return layers_; }
    /// Back to the defaults (every layer pair collides, queries hit triggers); for test set-ups.
    static void ResetSettings();

    /// The PhysicsWorld of World::Current(); throws std::logic_error when there is none.
    static PhysicsWorld& Current();
    /// Resolves USE_GLOBAL through queriesHitTriggers.
    static bool HitsTriggers(QueryTriggerInteraction triggers);

    static std::optional<RayHit> RayCast(
        const glm::vec3& origin, const glm::vec3& direction,
        float maxDistance = std::numeric_limits<float>::infinity(),
        std::uint32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
    static std::optional<RayHit> RayCast(
        const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
        std::uint32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
    static std::vector<Ref<Collider>> SphereOverlaps(
        const glm::vec3& centre, float radius, std::uint32_t layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);

private:
    static inline LayerMatrix layers_;
};

}  // namespace Engine
