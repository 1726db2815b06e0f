/*
 * Brings the Bullet world in line with the game's colliders, Transforms and layers before a step
 * or a query. Sync takes the colliders first and the bodies second, because a changed child
 * collider merely marks its body with rebuild. A collider that passes UpToDate costs no more than
 * that check; otherwise SyncCollider either builds it anew or updates its layer and pose in place.
 * Standalone colliders have a Bullet object of their own, the others are children of a body's
 * entry.
 */
#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/scene_object.h"
#include "engine/physics/body.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/collider_geometry.h"
#include "engine/physics/physics.h"

namespace Engine {

void BulletScene::Sync() {
    const bool layersChanged = Physics::Layers().Version() != layersVersion_;
    layersVersion_ = Physics::Layers().Version();
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        SyncCollider(*colliders_[i]);
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        SyncBody(*bodies_[i]);
    if (layersChanged)
        ReAddEverything();
}

// Finds the nearest body at or above the collider that has an entry here. A Body component without
// an entry is passed over, so the collider goes to a body further up, or to none.
BodyEntry* BulletScene::Owner(const Collider& collider) const {
    for (const Transform* at = &collider.GetTransform(); at; at = at->Parent()) {
        if (const Body* body = at->Object().GetComponent<Body>()) {
            if (BodyEntry* entry = FindBody(body))
                return entry;
        }
    }
    return nullptr;
}

bool BulletScene::UpToDate(const ColliderEntry& entry) const {
    const Collider& collider = *entry.collider;
    if (!entry.built || collider.Object().Layer() != entry.layer ||
        !(FieldsOf(collider) == entry.fields))
        return false;
    // The owner, the scale and the pose in the body follow from the chain (a joining body
    // makes the colliders below it forget theirs); a standalone object's world pose needs the whole
    // chain unchanged.
    const Transform& transform = collider.GetTransform();
    if (entry.Standalone())
        return entry.watch.Compare(transform) == PoseWatch::Change::NONE;
    // Reached only for a collider with an owner. Movement of the body itself doesn't count, since
    // the pose within the body stays the same.
    return !entry.watch.ChangedBelow(transform, entry.body->body->GetTransform());
}

void BulletScene::SyncCollider(ColliderEntry& entry) {
    if (UpToDate(entry))
        return;
    BodyEntry* owner = Owner(*entry.collider);
    const ShapeKey key = ShapeKeyOf(*entry.collider);
    entry.watch.Remember(entry.collider->GetTransform());
    entry.fields = FieldsOf(*entry.collider);
    if (!entry.built || owner != entry.body || !(key == entry.key)) {
        BuildCollider(entry, owner, key);
        return;
    }
    const int layer = entry.collider->Object().Layer();
    if (entry.Standalone() && layer != entry.layer) {
        world_->removeCollisionObject(entry.object.get());
        // The layer changes while the object is out of the world: adding it back can create pairs
        // at once, and PairFilter reads the layer from this entry.
        entry.layer = layer;
        world_->addCollisionObject(entry.object.get());
    }
    // For a child, storing the layer is enough: queries read it here, while the pair rules go by
    // the body's layer.
    entry.layer = layer;
    if (entry.Standalone())
        PushStandalonePose(entry);
    else
        SyncChildPose(entry);
}

void BulletScene::BuildCollider(ColliderEntry& entry, BodyEntry* owner, const ShapeKey& key) {
    // Must come before the new owner and shape are set, as it uses the old ones to detach the
    // collider.
    DropCollider(entry);
    entry.body = owner;
    entry.key = key;
    entry.layer = entry.collider->Object().Layer();
    entry.shape = MakeShape(key);
    entry.built = true;
    if (!entry.Standalone()) {
        owner->rebuild = true;
        return;
    }
    entry.object = std::make_unique<btCollisionObject>();
    entry.object->setCollisionShape(entry.shape.get());
    entry.object->setUserPointer(&entry);
    entry.object->setUserIndex(static_cast<int>(EntryKind::COLLIDER));
    if (key.trigger)
        entry.object->setCollisionFlags(entry.object->getCollisionFlags() |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Bullet skips a pair when both sides are inactive; staying active keeps this object's pairs
    // with sleeping bodies checked.
    entry.object->forceActivationState(DISABLE_DEACTIVATION);
    entry.pose = WorldShapePose(*entry.collider);
    entry.object->setWorldTransform(ToBullet(entry.pose));
    entry.object->setInterpolationWorldTransform(ToBullet(entry.pose));
    world_->addCollisionObject(entry.object.get());
}

void BulletScene::DropCollider(ColliderEntry& entry) {
    if (entry.object) {
        if (entry.object->getBroadphaseHandle())
            world_->removeCollisionObject(entry.object.get());
        entry.object.reset();
    } else if (entry.body && entry.built) {
        BodyEntry& body = *entry.body;
        if (body.rigid && body.rigid->getCollisionShape() == entry.shape.get()) {
            // A body that wore this shape itself must not keep a freed one, even out of the
            // world; it waits, empty and outside, for the rebuild.
            RemoveFromWorld(body);
            body.rigid->setCollisionShape(body.compound.get());
        }
        // The compound must let go of the shape before the shape is freed.
        if (body.compound)
            body.compound->removeChildShape(entry.shape.get());
        // The compound fills the gap with its last child, while this list keeps its order.
        // Dropping A from A, B, C leaves C, B there and B, C here, so child indices don't match
        // again until the rebuild.
        std::erase(body.children, &entry);
        body.rebuild = true;
    }
    entry.shape.reset();
    entry.built = false;
    entry.watch.Forget();
}

void BulletScene::PushStandalonePose(ColliderEntry& entry) {
    const Pose pose = WorldShapePose(*entry.collider);
    if (pose == entry.pose)
        return;
    entry.pose = pose;
    entry.object->setWorldTransform(ToBullet(pose));
    entry.object->setInterpolationWorldTransform(ToBullet(pose));
}

void BulletScene::SyncChildPose(ColliderEntry& entry) {
    BodyEntry& body = *entry.body;
    const Pose pose = PoseInBody(*entry.collider, body.body->GetTransform());
    // With a rebuild due, the child's index may no longer fit the compound, so nothing is updated
    // in place.
    if (pose == entry.pose || body.rebuild)
        return;
    entry.pose = pose;
    if (body.direct) {
        body.rebuild = true;  // the offset changes, or the shape no longer qualifies
        return;
    }
    const auto it = std::find(body.children.begin(), body.children.end(), &entry);
    if (it != body.children.end() && body.compound)
        body.compound->updateChildTransform(static_cast<int>(it - body.children.begin()),
                                            ToBullet(pose));
}

// Bullet asks the pair filter when a pair is made, not while it lasts. Taking objects out and
// adding them again drops their old pairs and has the new layer matrix applied.
void BulletScene::ReAddEverything() {
    for (auto& entry : colliders_) {
        if (entry->object && entry->object->getBroadphaseHandle()) {
            world_->removeCollisionObject(entry->object.get());
            world_->addCollisionObject(entry->object.get());
        }
    }
    for (auto& entry : bodies_) {
        if (entry->inWorld) {
            RemoveFromWorld(*entry);
            AddToWorld(*entry);
        }
    }
}

}  // namespace Engine
