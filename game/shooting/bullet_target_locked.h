#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Game {

/// A pooled homing bullet: flies at `speed` towards its target's current position and makes its
/// impact on arrival, or earlier when an enemy's trigger volume catches it. Its muzzle flash and
/// impact effect are taken out of it at creation so that they play on after it is gone.
class BulletTargetLocked : public Engine::Component {
public:
    float speed = 0.0f;
    Engine::Ref<Engine::ParticleSystem> muzzleParticle;
    Engine::Ref<Engine::ParticleSystem> impactParticle;
    /// Alternative looks; one is shown per flight, never the last.
    std::vector<Engine::Ref<Engine::SceneObject>> meshList;
    /// The player's energy at the moment of the shot.
    std::int32_t damage = 0;
    /// Invoked at the impact; the gun sets it for every shot.
    Engine::Callback<> onImpact;
    Engine::Event onShoot;
    Engine::Event onImpactSound;
    Engine::Ref<Engine::Transform> target;
    Engine::Ref<Engine::Transform> muzzleTransform;
    Engine::Ref<Engine::Transform> myTransform;
    std::int32_t currentMesh = 0;
    glm::vec3 direction{0.0f};
    glm::quat impactRot{1.0f, 0.0f, 0.0f, 0.0f};
    /// The effects' offsets from the bullet in the template, in world axes.
    glm::vec3 muzzlePos{0.0f};
    glm::vec3 impactPos{0.0f};

    /// Fires the bullet at `_target` carrying `_damage`; the muzzle flash follows `barell`.
    void Setup(Engine::Transform& _target, std::int32_t _damage, Engine::Transform& barell);
    /// The impact: tells onImpact, stops the flight, plays the impact effect, returns to the pool.
    void Hit();

    void OnCreate() override;
    void OnEnabled() override;
    void OnUpdate() override;
    /// A flight that ends without an impact (the target is gone, the arena put the bullet away)
    /// still tells onImpact, so that the gun never waits for a bullet that will not land.
    void OnDisabled() override;

private:
    void ShowMuzzle(Engine::Transform& barell);
    void ShowImpact();
    void Advance(const glm::vec3& goal, float seconds);

    /// Between Setup and the end of the flight.
    bool inFlight_ = false;
};

}  // namespace Game
