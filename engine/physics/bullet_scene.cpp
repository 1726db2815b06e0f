#include "engine/physics/bullet_scene.h"

#include <algorithm>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "engine/core/scene_object.h"
#include "engine/physics/body.h"
#include "engine/physics/bullet_memory.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace Engine {
namespace {

std::unique_ptr<btDefaultCollisionConfiguration> MakeConfiguration() {
    // Bullet's allocator must be in place before its first object is made.
    BulletMemory::Install();
    // Bullet's default pools hold 4,096 contact manifolds and pair algorithms, about 3.5 MiB
    // written through at start. A few hundred cover a busy arena; past them Bullet takes blocks
    // from its allocator, which keeps them for reuse, so a warm scene still allocates nothing.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return std::make_unique<btDefaultCollisionConfiguration>(pools);
}

/// What the pair rules need to know of one Bullet object.
struct PairSide {
    const void* owner = nullptr;  // the body entry it moves with, if any
    bool trigger = false;
    bool dynamic = false;
    int layer = 0;
    bool empty = false;
};

PairSide SideOf(const btCollisionObject* object) {
    PairSide side;
    if (object->getUserIndex() == static_cast<int>(EntryKind::BODY)) {
        const auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
        side.owner = body;
        side.dynamic = !body->kinematic;
        side.layer = body->layer;
        side.empty = body->children.empty();
    } else if (object->getUserIndex() == static_cast<int>(EntryKind::COLLIDER)) {
        const auto* collider = static_cast<const ColliderEntry*>(object->getUserPointer());
        side.owner = collider->body;
        side.trigger = collider->key.trigger;
        side.layer = collider->layer;
    } else {
        side.empty = true;
    }
    return side;
}

/// Decides which objects may touch: the layer matrix, never a body with its own colliders,
/// triggers with everything, solids only where a dynamic body takes part.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override {
        const PairSide a = SideOf(static_cast<btCollisionObject*>(proxy0->m_clientObject));
        const PairSide b = SideOf(static_cast<btCollisionObject*>(proxy1->m_clientObject));
        if (a.empty || b.empty || (a.owner && a.owner == b.owner))
            return false;
        if (Physics::GetIgnoreLayerCollision(a.layer, b.layer))
            return false;
        return a.trigger || b.trigger || a.dynamic || b.dynamic;
    }
};

/// Keeps a trigger's pairs up to date while its partner sleeps; otherwise clearing the
/// trigger's manifold each step would read as the partner leaving.
class TriggerAwareDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->hasContactResponse() || !b->hasContactResponse())
            return true;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

}  // namespace

BulletScene::BulletScene(const glm::vec3& gravity)
    : configuration_(MakeConfiguration()),
      dispatcher_(std::make_unique<TriggerAwareDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())),
      layersVersion_(Physics::Layers().Version()),
      gravity_(gravity) {
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(ToBullet(gravity));
    // The lists of contact changes trade places every step; room up front spares a busy step
    // the first growth of either.
    for (ContactTracker::Changes* changes : {&pending_, &taken_}) {
        changes->began.reserve(ContactTracker::kReserved);
        changes->ended.reserve(ContactTracker::kReserved);
    }
}

BulletScene::~BulletScene() {
    for (auto& entry : colliders_) {
        entry->collider->physics_ = nullptr;
        entry->collider->entry_ = nullptr;
        if (entry->object && entry->object->getBroadphaseHandle())
            world_->removeCollisionObject(entry->object.get());
    }
    for (auto& entry : bodies_) {
        entry->body->physics_ = nullptr;
        RemoveFromWorld(*entry);
    }
}

void BulletScene::Gravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBullet(gravity));
    for (auto& entry : bodies_) {
        if (entry->rigid && !entry->gravity)
            entry->rigid->setGravity(btVector3(0, 0, 0));
    }
}

void BulletScene::Add(Body& body, std::uint64_t serial) {
    std::unique_ptr<BodyEntry> entry = Reuse(spareBodies_, bodies_.size());
    entry->body = &body;
    entry->ref = Ref<Body>(body);
    entry->serial = serial;
    Index(body, *entry);
    bodies_.push_back(std::move(entry));
    ResyncBelow(body.GetTransform());
}

void BulletScene::Remove(Body& body) {
    auto it = std::find_if(bodies_.begin(), bodies_.end(),
                           [&](const auto& entry) { return entry->body == &body; });
    if (it == bodies_.end())
        return;
    BodyEntry& entry = **it;
    RemoveFromWorld(entry);
    for (auto& collider : colliders_) {
        if (collider->body == &entry) {
            collider->body = nullptr;
            collider->built = false;
        }
    }
    if (auto node = bodyIndex_.extract(&body))
        spareNodes_.push_back(std::move(node));
    std::unique_ptr<BodyEntry> freed = std::move(*it);
    bodies_.erase(it);
    Recycle(*freed);
    spareBodies_.push_back(std::move(freed));
}

void BulletScene::Index(const Body& body, BodyEntry& entry) {
    if (spareNodes_.empty()) {
        MakeRoom(spareNodes_, bodyIndex_.size() + 1);
        bodyIndex_[&body] = &entry;
        return;
    }
    auto node = std::move(spareNodes_.back());
    spareNodes_.pop_back();
    node.key() = &body;
    node.mapped() = &entry;
    auto placed = bodyIndex_.insert(std::move(node));
    if (!placed.inserted) {
        placed.position->second = &entry;
        spareNodes_.push_back(std::move(placed.node));
    }
}

void BulletScene::Recycle(BodyEntry& entry) {
    // The Bullet objects go in the order the entry's destructor would take.
    entry.rigid.reset();
    entry.motion.reset();
    entry.compound.reset();
    std::vector<ColliderEntry*> children = std::move(entry.children);
    children.clear();
    entry = BodyEntry{};
    entry.children = std::move(children);
}

void BulletScene::Recycle(ColliderEntry& entry) {
    entry.object.reset();
    entry.shape.reset();
    entry = ColliderEntry{};
}

void BulletScene::Add(Collider& collider, std::uint64_t serial) {
    std::unique_ptr<ColliderEntry> entry = Reuse(spareColliders_, colliders_.size());
    entry->collider = &collider;
    entry->ref = Ref<Collider>(collider);
    entry->serial = serial;
    collider.entry_ = entry.get();
    colliders_.push_back(std::move(entry));
}

void BulletScene::ResyncBelow(const Transform& top) {
    // A new body takes over the colliders below it, down to the next body; only they can
    // change owner, so only they leave the quick check.
    const SceneObject& object = top.Object();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* collider = dynamic_cast<Collider*>(&object.ComponentAt(i));
        if (collider && collider->entry_)
            collider->entry_->watch.Forget();
    }
    for (const Transform* child : top.Children())
        ResyncBelow(*child);
}

void BulletScene::Remove(Collider& collider) {
    auto it = std::find_if(colliders_.begin(), colliders_.end(),
                           [&](const auto& entry) { return entry->collider == &collider; });
    if (it == colliders_.end())
        return;
    collider.entry_ = nullptr;
    DropCollider(**it);
    tracker_.Forget((*it)->serial);
    std::erase_if(pending_.began, [&](const ContactRecord& r) {
        return r.a.TryGet() == &collider || r.b.TryGet() == &collider;
    });
    std::unique_ptr<ColliderEntry> freed = std::move(*it);
    colliders_.erase(it);
    Recycle(*freed);
    spareColliders_.push_back(std::move(freed));
}

BodyEntry* BulletScene::FindBody(const Body* body) const {
    auto it = bodyIndex_.find(body);
    return it == bodyIndex_.end() ? nullptr : it->second;
}

ColliderEntry* BulletScene::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == static_cast<int>(EntryKind::COLLIDER))
        return static_cast<ColliderEntry*>(object->getUserPointer());
    if (object->getUserIndex() != static_cast<int>(EntryKind::BODY))
        return nullptr;
    auto* body = static_cast<BodyEntry*>(object->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(body->children.size()))
        return body->children[static_cast<std::size_t>(childIndex)];
    return body->children.size() == 1 ? body->children.front() : nullptr;
}

void BulletScene::Step(float seconds) {
    Sync();
    world_->stepSimulation(seconds, 1, seconds);
    WriteBack();
    GatherContacts();
}

const ContactTracker::Changes& BulletScene::TakeChanges() {
    // The two lists trade places, so that both keep their storage from step to step.
    std::swap(pending_, taken_);
    pending_.began.clear();
    pending_.ended.clear();
    return taken_;
}

}  // namespace Engine
