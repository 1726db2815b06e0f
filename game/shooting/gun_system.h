#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {
class Template;
class Transform;
}  // namespace Engine

namespace Game {

class PlayerStats;
class TargetingSystem;

/// The player's gun: fires one homing bullet per shot of the TargetingSystem beside it, carrying
/// the current energy as damage, and takes the energy away when an enemy touches the player.
/// Empty energy raises onAmmoEmpty and, a second later, onTransition.
class GunSystem : public Engine::Component {
public:
    /// The player's gun; empty once its object is destroyed; reset with the process-wide state.
    static inline Engine::Ref<GunSystem> Instance;

    Engine::Ref<TargetingSystem> targetingSystem;
    /// The bullet; must carry a BulletTargetLocked.
    const Engine::Template* bulletPrefab = nullptr;
    /// The muzzle point on the character.
    Engine::Ref<Engine::Transform> gunBarel;
    PlayerStats* stats = nullptr;
    Engine::Event onAmmoEmpty;
    /// Raised when the player is hurt and still has energy.
    Engine::Event onDamage;
    /// Raised 1 second after onAmmoEmpty.
    Engine::Event onTransition;
    /// Set when the energy has run out; cleared when the gun is re-armed.
    bool isEmpty = false;

    /// The player loses `_damage` energy (never below 0). Ignored while empty.
    void TakeDamage(std::int32_t _damage);
    /// Recomputes the energy from the grid and re-arms the gun; also run on every enable.
    void InitGun();

    void OnCreate() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    void Shoot(Engine::Transform& target);
    void OnImpact();
    void FireAt(Engine::Transform& target);
    PlayerStats& Stats() const;

    Engine::Subscription shoot_;
};

}  // namespace Game
