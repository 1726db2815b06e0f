/*
 * Answers ray and sphere queries against the Bullet world. Both queries refuse unusable input,
 * then call Sync and updateAabbs so that Bullet sees the current Transforms, and hand Bullet a
 * callback on the stack. Bullet asks its needsCollision about whole objects and passes hits to
 * addSingleResult; both use the same QueryFilter. Results leave as Refs, not as pointers to the
 * scene's entries.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/physics_constants.h"

namespace Engine {
namespace {

// Far enough for any scene, near enough to keep single-precision hits exact.
constexpr float kLongestRay = 1.0e5f;

/// The layer mask and trigger choice of one query.
struct QueryFilter {
    std::uint32_t layerMask;
    bool triggers;

    bool Passes(const ColliderEntry& entry) const {
        if (entry.key.trigger && !triggers)
            return false;
        // The layer is a shift count, so it must lie between 0 and 31. With mask 5, layer 2 gives
        // 5 >> 2 = 1 and passes; layer 1 gives 2, whose lowest bit is 0, and fails.
        return ((layerMask >> entry.layer) & 1u) != 0;
    }
    // A body passes as soon as one child does, so the child that is hit must be checked again. A
    // body without children fails, as do objects of other kinds.
    bool Passes(const btCollisionObject* object) const {
        if (object->getUserIndex() == static_cast<int>(EntryKind::COLLIDER))
            return Passes(*static_cast<const ColliderEntry*>(object->getUserPointer()));
        if (object->getUserIndex() != static_cast<int>(EntryKind::BODY))
            return false;
        const auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
        return std::any_of(body->children.begin(), body->children.end(),
                           [this](const ColliderEntry* child) { return Passes(*child); });
    }
};

struct ClosestHit : btCollisionWorld::RayResultCallback {
    explicit ClosestHit(QueryFilter f) : filter(f) {
        // The default ray-versus-convex test is off by up to a centimetre; picking needs better.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Passes(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    // The returned value becomes Bullet's new limit for the ray. A refused hit returns the old
    // limit, so a filtered collider in front doesn't hide one behind it. On a tie the hit reported
    // first stays.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        // For a compound, Bullet reports the child's index as the triangle index. Without shape
        // info, -1 lets ColliderOf fall back to a body's single child.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* entry = BulletScene::ColliderOf(result.m_collisionObject, child);
        if (!entry || !filter.Passes(*entry) || result.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hit = entry;
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : result.m_collisionObject->getWorldTransform().getBasis() *
                                          result.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    QueryFilter filter;
    ColliderEntry* hit = nullptr;
    btVector3 normal{0, 1, 0};
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
    Overlaps(QueryFilter f, const btCollisionObject* p) : filter(f), probe(p) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Passes(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                             int index0, const btCollisionObjectWrapper* wrap1, int,
                             int index1) override {
        if (point.getDistance() > kTouchDistance)
            return 0;
        const bool probeFirst = wrap0->getCollisionObject() == probe;
        const btCollisionObject* other =
            probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
        ColliderEntry* entry = BulletScene::ColliderOf(other, probeFirst ? index1 : index0);
        if (entry && filter.Passes(*entry))
            found.emplace(entry->serial, entry->ref);
        return 0;
    }

    QueryFilter filter;
    const btCollisionObject* probe;
    // Keyed by serial, so a collider touched at several points is listed once and the results come
    // out in ascending serial order, whatever order Bullet reports them in.
    std::map<std::uint64_t, Ref<Collider>> found;
};

}  // namespace

std::optional<RayHit> BulletScene::RayCast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, std::uint32_t layerMask,
                                           bool triggers) {
    const float length = glm::length(direction);
    // The negated comparisons refuse NaN as well. One coordinate that isn't finite is enough to
    // make the sum not finite, since opposite infinities add up to NaN.
    if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance > 0.0f) ||
        !std::isfinite(origin.x + origin.y + origin.z))
        return std::nullopt;
    Sync();
    // Sync can move objects without refreshing their broadphase boxes; with old boxes the ray
    // could miss what has just moved.
    world_->updateAabbs();
    const float reach = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBullet(origin);
    // The direction needs no unit length: (0, 0, 2) with a maxDistance of 10 ends 10 units away,
    // and a hit at fraction 0.25 is then at distance 2.5.
    const btVector3 to = ToBullet(origin + direction / length * reach);
    ClosestHit callback(QueryFilter{layerMask, triggers});
    world_->rayTest(from, to, callback);
    if (!callback.hit)
        return std::nullopt;
    RayHit hit;
    hit.distance = callback.m_closestHitFraction * reach;
    hit.point = ToGlm(from.lerp(to, callback.m_closestHitFraction));
    hit.normal = glm::normalize(ToGlm(callback.normal));
    hit.collider = callback.hit->ref;
    hit.object = Ref<SceneObject>(callback.hit->collider->Object());
    return hit;
}

std::vector<Ref<Collider>> BulletScene::SphereOverlaps(const glm::vec3& centre, float radius,
                                                       std::uint32_t layerMask, bool triggers) {
    if (!(radius >= 0.0f) || !std::isfinite(radius) ||
        !std::isfinite(centre.x + centre.y + centre.z))
        return {};
    Sync();
    world_->updateAabbs();
    // Radius 0 is valid input; the floor gives the probe some extent.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
    Overlaps callback(QueryFilter{layerMask, triggers}, &probe);
    world_->contactTest(&probe, callback);
    std::vector<Ref<Collider>> colliders;
    for (auto& [serial, ref] : callback.found)
        colliders.push_back(ref);
    return colliders;
}

}  // namespace Engine
