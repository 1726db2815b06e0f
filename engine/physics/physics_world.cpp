/*
 * Runs a world's rigid-body simulation on top of a BulletScene. Bodies and colliders enter through
 * Join and go through Leave, which keep each member's `physics_` pointer in step with its
 * registration in the scene. OnFixedStep advances the scene, then OnAfterFixedStep takes the
 * changes gathered there and delivers them. Queries settle the trigger setting through Physics
 * before they reach the scene.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/process_state.h"

#include "engine/physics/body.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_delivery.h"
#include "engine/physics/physics.h"

namespace Engine {

// `gravity_` is declared before `scene_`, so it already holds its default when the scene is built
// from it; keep that order.
PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<BulletScene>(gravity_)) {
    // The layer matrix and query default are process-wide; test set-ups reset them with the rest.
    ProcessState::Register("Engine.Physics", &Physics::ResetSettings);
}

// Defined here because unique_ptr can delete a BulletScene only where its type is complete.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Gravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    scene_->Gravity(gravity);
}

std::optional<RayHit> PhysicsWorld::RayCast(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return scene_->RayCast(origin, direction, maxDistance, layerMask,
                           Physics::HitsTriggers(triggers));
}

std::vector<Ref<Collider>> PhysicsWorld::SphereOverlaps(const glm::vec3& centre, float radius,
                                                        std::uint32_t layerMask,
                                                        QueryTriggerInteraction triggers) {
    return scene_->SphereOverlaps(centre, radius, layerMask, Physics::HitsTriggers(triggers));
}

std::size_t PhysicsWorld::BodyCount() const {
    return scene_->BodyCount();
}
std::size_t PhysicsWorld::ColliderCount() const {
    return scene_->ColliderCount();
}
std::size_t PhysicsWorld::TouchingPairCount() const {
    return scene_->TouchingCount();
}

void PhysicsWorld::OnFixedStep(float seconds) {
    scene_->Step(seconds);
}

void PhysicsWorld::OnAfterFixedStep() {
    DeliverContacts(scene_->TakeChanges());
}

template <class Member>
void PhysicsWorld::Join(Member& member) {
    if (member.physics_)
        return;
    member.physics_ = this;
    // Serials rise and are not reused, so a member that leaves and rejoins gets a higher one.
    member.serial_ = nextSerial_++;
    scene_->Add(member, member.serial_);
}

template <class Member>
void PhysicsWorld::Leave(Member& member) {
    if (member.physics_ != this)
        return;
    scene_->Remove(member);
    // Clearing the pointer makes a second Leave return early and lets a later Join through.
    member.physics_ = nullptr;
}

template void PhysicsWorld::Join(Body&);
template void PhysicsWorld::Join(Collider&);
template void PhysicsWorld::Leave(Body&);
template void PhysicsWorld::Leave(Collider&);

}  // namespace Engine
