/*
 * Turns the targeting system's requests into homing bullets that carry the current energy as
 * damage. The targeting system's canShoot is the gate between shots: Shoot closes it and the
 * bullet's impact callback opens it again. The same energy is the player's life: the hit that uses
 * it up raises onAmmoEmpty and later onTransition, and further damage is ignored until InitGun
 * re-arms the gun.
 */
#include "game/shooting/gun_system.h"

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/process_state.h"
#include "engine/core/required.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/tweens.h"
#include "engine/core/world.h"
#include "game/shooting/bullet_target_locked.h"
#include "game/shooting/targeting_system.h"
#include "game/stats/player_stats.h"
#include "toolkit/pooling/object_pooling.h"
#include "toolkit/utility/vibrator.h"
#include "toolkit/utility/wrapping.h"

namespace Game {

namespace {

constexpr float kTransitionSeconds = 1.0f;
constexpr std::int64_t kPulseMilliseconds = 75;

void RememberGun(GunSystem& gun) {
    GunSystem::Instance = Engine::Ref<GunSystem>(gun);
    Engine::ProcessState::Register("Game.GunSystem.Instance", [] { GunSystem::Instance.Reset(); });
}

}  // namespace

void GunSystem::TakeDamage(std::int32_t _damage) {
    if (isEmpty)
        return;
    PlayerStats& energy = Stats();
    // The floor applies to the difference: 5 energy less 8 damage is -3 and becomes 0.
    energy.SetValue(std::max<std::int32_t>(0, Veltro::Utility::WrappingSub(energy.value, _damage)));
    if (energy.value > 0) {
        onDamage.Invoke();
        return;
    }
    // Set before the event, so that damage dealt by a listener returns at the top and the end is
    // announced once.
    isEmpty = true;
    onAmmoEmpty.Invoke();
    // Tied to the gun's object and holding a Ref, because the gun may be gone before the delay is
    // over.
    World().Tweens().DelayedCall(
        kTransitionSeconds, [gun = Engine::Ref<GunSystem>(*this)] { gun->onTransition.Invoke(); },
        Engine::Ref<Engine::SceneObject>(Object()));
}

void GunSystem::InitGun() {
    Stats().InitValue();
    isEmpty = false;
}

void GunSystem::OnCreate() {
    RememberGun(*this);
    TargetingSystem* targeting = Object().GetComponent<TargetingSystem>();
    if (targeting == nullptr)
        return;
    targetingSystem = Engine::Ref<TargetingSystem>(*targeting);
    shoot_ = targeting->Shoot.AddListener(Engine::Ref<GunSystem>(*this),
                                          [this](Engine::Transform& target) { Shoot(target); });
}

void GunSystem::OnEnabled() {
    InitGun();
}

void GunSystem::OnDestroyed() {
    shoot_.Release();
}

void GunSystem::Shoot(Engine::Transform& target) {
    // A refused shot brings no impact, so the gate has to be opened here for the next request.
    if (!Stats().GetValue()) {
        targetingSystem->canShoot = true;
        return;
    }
    // Closed before firing: closing it afterwards could undo an impact reported during FireAt.
    targetingSystem->canShoot = false;
    try {
        FireAt(target);
    } catch (...) {
        // No bullet is in flight: the gun must not wait for one (the error still surfaces).
        targetingSystem->canShoot = true;
        throw;
    }
    Veltro::Utility::Vibrator::Vibrate(kPulseMilliseconds);
}

void GunSystem::FireAt(Engine::Transform& target) {
    const Engine::Template& source =
        Engine::Required(bulletPrefab, "GunSystem", Object(), "bullet template");
    // Only x and z of the muzzle count: from (2, 1.5, 3) the bullet starts at (2, 0, 3).
    const glm::vec3 barrel = gunBarel->Position();
    Engine::SceneObject& clone = Halvorn::ObjectPooling::ObjectPooling::Instantiate(
        source, glm::vec3(barrel.x, 0.0f, barrel.z), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* bullet = clone.GetComponent<BulletTargetLocked>();
    if (bullet == nullptr)
        throw Engine::MissingReferenceError(
            "GunSystem: the bullet template carries no "
            "BulletTargetLocked");
    bullet->Setup(target, Stats().value, *gunBarel);
    bullet->onImpact.Set(Engine::Ref<GunSystem>(*this), [this] { OnImpact(); });
}

void GunSystem::OnImpact() {
    // A bullet put away with the scene may end its flight after the targeting system is gone.
    if (TargetingSystem* targeting = targetingSystem.TryGet())
        targeting->canShoot = true;
}

PlayerStats& GunSystem::Stats() const {
    return Engine::Required(stats, "GunSystem", Object(), "PlayerStats");
}

}  // namespace Game
