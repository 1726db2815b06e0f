/*
 * Turns a Body's or Collider's enable, disable and destroy callbacks into joining and leaving its
 * world's PhysicsWorld, which sets and clears `physics_`.
 */
#include "engine/physics/physics_member.h"

#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace Engine {

template <class Self>
void PhysicsMember<Self>::OnEnabled() {
    if (auto* physics = World().template GetSystem<PhysicsWorld>())
        physics->Join(static_cast<Self&>(*this));
}

template <class Self>
void PhysicsMember<Self>::OnDisabled() {
    Leave();
}

template <class Self>
void PhysicsMember<Self>::OnDestroyed() {
    Leave();
}

template <class Self>
void PhysicsMember<Self>::Leave() {
    // Null if it never joined or has already left, so a destroy after a disable does nothing more.
    if (physics_)
        physics_->Leave(static_cast<Self&>(*this));
}

template class PhysicsMember<Body>;
template class PhysicsMember<Collider>;

}  // namespace Engine
