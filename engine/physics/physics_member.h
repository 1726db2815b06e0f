#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace Engine {

class PhysicsWorld;
class BulletScene;

/// What a Body and a Collider share: each takes part in its world's physics while it is enabled
/// on an active object, and leaves when disabled or destroyed. `Self` is the derived class, which
/// the physics world registers under its own kind.
template <class Self>
class PhysicsMember : public Component {
public:
    /// True while it takes part in a physics world (enabled on an active object).
    bool InSimulation() const { return physics_ != nullptr; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class PhysicsWorld;
    friend class BulletScene;

    void Leave();

    PhysicsWorld* physics_ = nullptr;
    std::uint64_t serial_ = 0;
};

class Body;
class Collider;
extern template class PhysicsMember<Body>;
extern template class PhysicsMember<Collider>;

}  // namespace Engine
