#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/scene_object.h"
#include "engine/physics/body.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/collider_geometry.h"
#include "engine/physics/physics.h"

namespace Engine {
namespace {

float SafeMass(float mass) {
    return std::isfinite(mass) && mass > 0.0f ? mass : 1e-3f;
}

// Drag per second as Bullet's damping, which scales the velocity by (1 - d) per second.
float Damping(float drag) {
    if (!std::isfinite(drag) || drag <= 0.0f)
        return 0.0f;
    return std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f);
}

Pose PoseOf(const Transform& transform) {
    return Pose{transform.Position(), transform.Rotation()};
}

}  // namespace

void BulletScene::Sync() {
    const bool layersChanged = Physics::Layers().Version() != layersVersion_;
    layersVersion_ = Physics::Layers().Version();
    for (auto& entry : colliders_)
        SyncCollider(*entry);
    for (auto& entry : bodies_)
        SyncBody(*entry);
    if (layersChanged)
        ReAddEverything();
}

BodyEntry* BulletScene::Owner(const Collider& collider) const {
    for (const Transform* at = &collider.GetTransform(); at; at = at->Parent()) {
        if (const Body* body = at->Object().GetComponent<Body>()) {
            if (BodyEntry* entry = FindBody(body))
                return entry;
        }
    }
    return nullptr;
}

void BulletScene::SyncCollider(ColliderEntry& entry) {
    BodyEntry* owner = Owner(*entry.collider);
    const ShapeKey key = ShapeKeyOf(*entry.collider);
    if (!entry.built || owner != entry.body || !(key == entry.key)) {
        BuildCollider(entry, owner, key);
        return;
    }
    const int layer = entry.collider->Object().Layer();
    if (entry.Standalone() && layer != entry.layer) {
        world_->removeCollisionObject(entry.object.get());
        entry.layer = layer;
        world_->addCollisionObject(entry.object.get());
    }
    entry.layer = layer;
    if (entry.Standalone())
        PushStandalonePose(entry);
    else
        SyncChildPose(entry);
}

void BulletScene::BuildCollider(ColliderEntry& entry, BodyEntry* owner, const ShapeKey& key) {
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
        // The compound must let go of the shape before the shape is freed.
        if (body.compound)
            body.compound->removeChildShape(entry.shape.get());
        std::erase(body.children, &entry);
        body.rebuild = true;
    }
    entry.shape.reset();
    entry.built = false;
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
    if (pose == entry.pose || body.rebuild)
        return;
    entry.pose = pose;
    const auto it = std::find(body.children.begin(), body.children.end(), &entry);
    if (it != body.children.end() && body.compound)
        body.compound->updateChildTransform(static_cast<int>(it - body.children.begin()),
                                            ToBullet(pose));
}

void BulletScene::SyncBody(BodyEntry& entry) {
    if (entry.rebuild)
        RebuildCompound(entry);
    ApplySettings(entry);
    PushBodyPose(entry);
    PushBodyVelocity(entry);
}

void BulletScene::RebuildCompound(BodyEntry& entry) {
    RemoveFromWorld(entry);
    auto compound = std::make_unique<btCompoundShape>();
    entry.children.clear();
    for (auto& collider : colliders_) {
        if (collider->body != &entry || !collider->built || collider->key.trigger)
            continue;
        collider->pose = PoseInBody(*collider->collider, entry.body->GetTransform());
        compound->addChildShape(ToBullet(collider->pose), collider->shape.get());
        entry.children.push_back(collider.get());
    }
    if (!entry.rigid) {
        entry.pose = PoseOf(entry.body->GetTransform());
        entry.motion = std::make_unique<btDefaultMotionState>(ToBullet(entry.pose));
        entry.rigid = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1.0f, entry.motion.get(), compound.get()));
        entry.rigid->setUserPointer(&entry);
        entry.rigid->setUserIndex(static_cast<int>(EntryKind::BODY));
        entry.body->velocityDirty_ = true;
        entry.body->angularVelocityDirty_ = true;
    } else {
        entry.rigid->setCollisionShape(compound.get());
    }
    entry.compound = std::move(compound);
    entry.mass = -1.0f;  // the inertia follows the new shape
    entry.rebuild = false;
}

void BulletScene::ApplySettings(BodyEntry& entry) {
    const Body& body = *entry.body;
    const float mass = SafeMass(body.mass);
    const bool awake = body.neverSleeps || body.RotationFrozen() || body.isKinematic;
    const int layer = body.Object().Layer();
    if (entry.inWorld && mass == entry.mass && body.isKinematic == entry.kinematic &&
        body.useGravity == entry.gravity && body.drag == entry.drag &&
        body.angularDrag == entry.angularDrag && body.frozenRotation == entry.frozen &&
        awake == entry.awake && layer == entry.layer)
        return;
    RemoveFromWorld(entry);
    entry.mass = mass;
    entry.kinematic = body.isKinematic;
    entry.gravity = body.useGravity;
    entry.drag = body.drag;
    entry.angularDrag = body.angularDrag;
    entry.frozen = body.frozenRotation;
    entry.awake = awake;
    entry.layer = layer;

    btRigidBody& rigid = *entry.rigid;
    const float simulatedMass = entry.kinematic ? 0.0f : mass;
    btVector3 inertia(0, 0, 0);
    if (simulatedMass > 0.0f && !entry.children.empty())
        entry.compound->calculateLocalInertia(simulatedMass, inertia);
    rigid.setMassProps(simulatedMass, inertia);
    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (entry.kinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid.setCollisionFlags(flags);
    rigid.setFlags(entry.gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    rigid.setDamping(Damping(entry.drag), Damping(entry.angularDrag));
    rigid.setAngularFactor(btVector3(entry.frozen.x ? 0.0f : 1.0f, entry.frozen.y ? 0.0f : 1.0f,
                                     entry.frozen.z ? 0.0f : 1.0f));
    rigid.updateInertiaTensor();
    rigid.forceActivationState(awake ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    AddToWorld(entry);
    if (!entry.gravity)
        rigid.setGravity(btVector3(0, 0, 0));
}

void BulletScene::PushBodyPose(BodyEntry& entry) {
    Body& body = *entry.body;
    Transform& transform = body.GetTransform();
    if (body.pendingPosition_)
        transform.Position(*std::exchange(body.pendingPosition_, std::nullopt));
    if (body.pendingRotation_)
        transform.Rotation(*std::exchange(body.pendingRotation_, std::nullopt));
    const Pose current = PoseOf(transform);
    if (current == entry.pose)
        return;
    entry.pose = current;
    const btTransform target = ToBullet(current);
    // A kinematic body is moved through its motion state, so that Bullet derives its velocity
    // from the movement; a dynamic one is placed.
    entry.motion->setWorldTransform(target);
    if (!entry.kinematic) {
        entry.rigid->setWorldTransform(target);
        entry.rigid->setInterpolationWorldTransform(target);
        entry.rigid->activate(true);
    }
}

void BulletScene::PushBodyVelocity(BodyEntry& entry) {
    Body& body = *entry.body;
    if (body.velocityDirty_) {
        body.velocityDirty_ = false;
        if (!entry.kinematic) {
            entry.rigid->setLinearVelocity(ToBullet(body.velocity_));
            entry.rigid->activate(true);
        }
    }
    if (body.angularVelocityDirty_) {
        body.angularVelocityDirty_ = false;
        const glm::vec3 free(entry.frozen.x ? 0.0f : 1.0f, entry.frozen.y ? 0.0f : 1.0f,
                             entry.frozen.z ? 0.0f : 1.0f);
        if (!entry.kinematic) {
            entry.rigid->setAngularVelocity(ToBullet(body.angularVelocity_ * free));
            entry.rigid->activate(true);
        }
    }
}

void BulletScene::AddToWorld(BodyEntry& entry) {
    if (entry.inWorld || !entry.rigid)
        return;
    world_->addRigidBody(entry.rigid.get());
    entry.inWorld = true;
}

void BulletScene::RemoveFromWorld(BodyEntry& entry) {
    if (!entry.inWorld)
        return;
    world_->removeRigidBody(entry.rigid.get());
    entry.inWorld = false;
}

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

void BulletScene::WriteBack() {
    for (auto& entry : bodies_) {
        if (entry->inWorld)
            WriteBack(*entry);
    }
}

void BulletScene::WriteBack(BodyEntry& entry) {
    Body& body = *entry.body;
    btRigidBody& rigid = *entry.rigid;
    body.velocity_ = ToGlm(rigid.getLinearVelocity());
    body.angularVelocity_ = ToGlm(rigid.getAngularVelocity());
    // A sleeping body keeps its Transform untouched, so that nothing drifts while it rests.
    if (entry.kinematic || !rigid.isActive())
        return;
    const Pose pose = ToPose(rigid.getWorldTransform());
    Transform& transform = body.GetTransform();
    transform.Position(pose.position);
    if (!body.RotationFrozen())
        transform.Rotation(pose.rotation);
    entry.pose = PoseOf(transform);
}

}  // namespace Engine
