#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/physics/bullet_entries.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/ray_hit.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionShape;
class btCompoundShape;
struct btOverlapFilterCallback;

namespace Engine {

class Body;
class Collider;
class Transform;

/// The Bullet world behind a PhysicsWorld, and our entries for its objects. Engine-internal.
/// A Bullet shape of the key's kind and dimensions.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key);

class BulletScene {
public:
    explicit BulletScene(const glm::vec3& gravity);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void Gravity(const glm::vec3& gravity);

    void Add(Body& body, std::uint64_t serial);
    void Remove(Body& body);
    void Add(Collider& collider, std::uint64_t serial);
    void Remove(Collider& collider);

    /// Pushes what game code changed since the last step (joins, fields, moved Transforms).
    void Sync();
    /// Sync, one simulation step, the pose write-back and the gathering of contacts.
    void Step(float seconds);
    /// What the last steps found, taken out for delivery.
    const ContactTracker::Changes& TakeChanges();

    std::optional<RayHit> RayCast(const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance, std::uint32_t layerMask, bool triggers);
    std::vector<Ref<Collider>> SphereOverlaps(const glm::vec3& centre, float radius,
                                              std::uint32_t layerMask, bool triggers);

    std::size_t BodyCount() const { return bodies_.size(); }
    std::size_t ColliderCount() const { return colliders_.size(); }
    std::size_t TouchingCount() const { return tracker_.TouchingCount(); }

    /// The collider behind a Bullet object and the child index a contact or hit reports.
    static ColliderEntry* ColliderOf(const btCollisionObject* object, int childIndex);

private:
    BodyEntry* FindBody(const Body* body) const;
    void ResyncBelow(const Transform& top);
    BodyEntry* Owner(const Collider& collider) const;

    bool UpToDate(const ColliderEntry& entry) const;
    void SyncCollider(ColliderEntry& entry);
    void BuildCollider(ColliderEntry& entry, BodyEntry* owner, const ShapeKey& key);
    void DropCollider(ColliderEntry& entry);
    void PushStandalonePose(ColliderEntry& entry);
    void SyncChildPose(ColliderEntry& entry);
    void SyncBody(BodyEntry& entry);
    void GatherChildren(BodyEntry& entry, btCompoundShape& compound);
    void RebuildShape(BodyEntry& entry);
    void ApplySettings(BodyEntry& entry);
    void UseMotionState(BodyEntry& entry);
    void PushBodyPose(BodyEntry& entry);
    void Place(BodyEntry& entry);
    void PushBodyVelocity(BodyEntry& entry);
    void AddToWorld(BodyEntry& entry);
    void RemoveFromWorld(BodyEntry& entry);
    void ReAddEverything();

    void WriteBack();
    void WriteBack(BodyEntry& entry);
    void GatherContacts();
    void Index(const Body& body, BodyEntry& entry);
    static void Recycle(BodyEntry& entry);
    static void Recycle(ColliderEntry& entry);
    /// A spare entry, or a new one when none is left. `live` entries are in use: with a new one
    /// the spares get room for all of them, so that a step that lets more go than ever before
    /// takes nothing.
    template <class Entry>
    static std::unique_ptr<Entry> Reuse(std::vector<std::unique_ptr<Entry>>& spare,
                                        std::size_t live) {
        if (spare.empty()) {
            MakeRoom(spare, live + 1);
            return std::make_unique<Entry>();
        }
        std::unique_ptr<Entry> entry = std::move(spare.back());
        spare.pop_back();
        return entry;
    }

    template <class List>
    static void MakeRoom(List& list, std::size_t size) {
        if (list.capacity() < size)
            list.reserve(std::max(size, 2 * list.capacity()));
    }

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    // Joining order, so that every run builds and scans the world alike.
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::unordered_map<const Body*, BodyEntry*> bodyIndex_;
    // Entries and index nodes of bodies and colliders that left, emptied and kept for those that
    // come next: pooled enemies, bullets and pickups leave and return all the time.
    std::vector<std::unique_ptr<BodyEntry>> spareBodies_;
    std::vector<std::unique_ptr<ColliderEntry>> spareColliders_;
    std::vector<std::unordered_map<const Body*, BodyEntry*>::node_type> spareNodes_;
    BasicContactTracker<TouchRecord> tracker_;
    ContactTracker::Changes pending_;
    ContactTracker::Changes taken_;
    std::uint64_t layersVersion_ = 0;
    glm::vec3 gravity_;
};

}  // namespace Engine
