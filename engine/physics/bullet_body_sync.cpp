#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/scene_object.h"
#include "engine/physics/body.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/collider_geometry.h"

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

// Bullet's factor per axis: 0 where the body is frozen, 1 where it is free.
btVector3 FreeAxes(const glm::bvec3& frozen) {
    return btVector3(frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f);
}

Pose PoseOf(const Transform& transform) {
    return Pose{transform.Position(), transform.Rotation()};
}

// A shifted centre of mass turns the body about another point, so only a body that never turns
// or whose shape sits at its origin may wear the shape itself.
bool WantsDirect(const BodyEntry& entry) {
    if (entry.children.size() != 1)
        return false;
    return entry.children.front()->pose == Pose{} || entry.body->RotationFrozen();
}

}  // namespace

void BulletScene::SyncBody(BodyEntry& entry) {
    // Only a new set of children or a change of freezing can change how the shape is worn.
    if (entry.rebuild ||
        (entry.body->frozenRotation != entry.frozen && entry.direct != WantsDirect(entry)))
        RebuildShape(entry);
    ApplySettings(entry);
    PushBodyPose(entry);
    PushBodyVelocity(entry);
    entry.velocityBeforeStep = ToGlm(entry.rigid->getLinearVelocity());
}

void BulletScene::GatherChildren(BodyEntry& entry, btCompoundShape& compound) {
    entry.children.clear();
    for (auto& collider : colliders_) {
        if (collider->body != &entry || !collider->built || collider->key.trigger)
            continue;
        collider->pose = PoseInBody(*collider->collider, entry.body->GetTransform());
        compound.addChildShape(ToBullet(collider->pose), collider->shape.get());
        entry.children.push_back(collider.get());
    }
}

void BulletScene::RebuildShape(BodyEntry& entry) {
    RemoveFromWorld(entry);
    auto compound = std::make_unique<btCompoundShape>();
    GatherChildren(entry, *compound);
    entry.direct = WantsDirect(entry);
    entry.shifted = entry.direct && !(entry.children.front()->pose == Pose{});
    entry.offset =
        entry.shifted ? ToBullet(entry.children.front()->pose) : btTransform::getIdentity();
    entry.offsetInverse = entry.offset.inverse();
    btCollisionShape* shape = entry.direct ? entry.children.front()->shape.get() : compound.get();
    if (!entry.rigid) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
        entry.rigid = std::make_unique<btRigidBody>(info);
        entry.rigid->setUserPointer(&entry);
        entry.rigid->setUserIndex(static_cast<int>(EntryKind::BODY));
        entry.body->velocityDirty_ = true;
        entry.body->angularVelocityDirty_ = true;
    } else {
        entry.rigid->setCollisionShape(shape);
    }
    entry.compound = std::move(compound);
    entry.mass = -1.0f;    // the inertia follows the new shape
    entry.placed = false;  // and the rigid body's pose the new offset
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
        body.frozenPosition == entry.frozenPosition && awake == entry.awake && layer == entry.layer)
        return;
    RemoveFromWorld(entry);
    entry.mass = mass;
    entry.kinematic = body.isKinematic;
    entry.gravity = body.useGravity;
    entry.drag = body.drag;
    entry.angularDrag = body.angularDrag;
    entry.frozen = body.frozenRotation;
    entry.frozenPosition = body.frozenPosition;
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
    UseMotionState(entry);
    rigid.setFlags(entry.gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    rigid.setDamping(Damping(entry.drag), Damping(entry.angularDrag));
    rigid.setAngularFactor(FreeAxes(entry.frozen));
    // The solver's impulses and its pushes out of overlaps are scaled by this factor, so a
    // squeeze with nowhere else to go cannot move the body along a frozen axis.
    rigid.setLinearFactor(FreeAxes(entry.frozenPosition));
    rigid.updateInertiaTensor();
    rigid.forceActivationState(awake ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    AddToWorld(entry);
    if (!entry.gravity)
        rigid.setGravity(btVector3(0, 0, 0));
}

void BulletScene::UseMotionState(BodyEntry& entry) {
    btRigidBody& rigid = *entry.rigid;
    if (!entry.kinematic) {
        // Bullet copies every moving body's pose into its motion state each step; a dynamic
        // body is read straight from the rigid body, so it goes without.
        rigid.setMotionState(nullptr);
        return;
    }
    if (!entry.motion)
        entry.motion = std::make_unique<btDefaultMotionState>();
    // Taking the motion state reads the pose from it, so it must hold the current one.
    entry.motion->setWorldTransform(rigid.getWorldTransform());
    rigid.setMotionState(entry.motion.get());
}

void BulletScene::PushBodyPose(BodyEntry& entry) {
    Body& body = *entry.body;
    Transform& transform = body.GetTransform();
    if (body.pendingPosition_)
        transform.Position(*std::exchange(body.pendingPosition_, std::nullopt));
    if (body.pendingRotation_)
        transform.Rotation(*std::exchange(body.pendingRotation_, std::nullopt));
    const PoseWatch::Change change =
        entry.placed ? entry.watch.Compare(transform) : PoseWatch::Change::ANY;
    if (change == PoseWatch::Change::NONE)
        return;
    Pose current = entry.pose;
    // The world position does not depend on the object's own rotation, and the one held is
    // the simulation's, so a turn alone moves nothing.
    if (change == PoseWatch::Change::ROTATION)
        current.rotation = transform.Rotation();
    else
        current = PoseOf(transform);
    entry.watch.Remember(transform);
    if (entry.placed && current == entry.pose)
        return;
    entry.pose = current;
    Place(entry);
}

void BulletScene::Place(BodyEntry& entry) {
    btTransform target = ToBullet(entry.pose);
    if (entry.shifted)
        target = target * entry.offset;
    entry.simTransform = target;
    // A kinematic body is moved through its motion state, so that Bullet derives its velocity
    // from the movement; a dynamic one, or one placed for the first time, is put there.
    if (entry.kinematic)
        entry.motion->setWorldTransform(target);
    if (!entry.kinematic || !entry.placed) {
        entry.rigid->setWorldTransform(target);
        entry.rigid->setInterpolationWorldTransform(target);
    }
    if (!entry.kinematic)
        entry.rigid->activate(true);
    entry.placed = true;
}

void BulletScene::PushBodyVelocity(BodyEntry& entry) {
    Body& body = *entry.body;
    if (body.velocityDirty_) {
        body.velocityDirty_ = false;
        if (!entry.kinematic) {
            entry.rigid->setLinearVelocity(ToBullet(body.velocity_) *
                                           FreeAxes(entry.frozenPosition));
            entry.rigid->activate(true);
        }
    }
    if (body.angularVelocityDirty_) {
        body.angularVelocityDirty_ = false;
        if (!entry.kinematic) {
            entry.rigid->setAngularVelocity(ToBullet(body.angularVelocity_) *
                                            FreeAxes(entry.frozen));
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

void BulletScene::WriteBack() {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (bodies_[i]->inWorld)
            WriteBack(*bodies_[i]);
    }
}

void BulletScene::WriteBack(BodyEntry& entry) {
    Body& body = *entry.body;
    btRigidBody& rigid = *entry.rigid;
    body.velocity_ = ToGlm(rigid.getLinearVelocity());
    body.angularVelocity_ = ToGlm(rigid.getAngularVelocity());
    // A sleeping body keeps its Transform untouched, so that nothing drifts while it rests;
    // so does one the step left where it was.
    const btTransform& world = rigid.getWorldTransform();
    if (entry.kinematic || !rigid.isActive() || world == entry.simTransform)
        return;
    entry.simTransform = world;
    Transform& transform = body.GetTransform();
    if (body.RotationFrozen()) {
        entry.pose.position = ToGlm(world * entry.offsetInverse.getOrigin());
        transform.Position(entry.pose.position);
    } else {
        entry.pose = ToPose(entry.shifted ? world * entry.offsetInverse : world);
        transform.Position(entry.pose.position);
        transform.Rotation(entry.pose.rotation);
    }
    entry.watch.Remember(transform);
}

}  // namespace Engine
