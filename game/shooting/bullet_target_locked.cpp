/*
 * Homes a pooled bullet in on its target and reports the end of the flight once through onImpact.
 * Setup arms it; OnUpdate then moves it a step per frame until the remaining distance fits in one
 * step and Hit runs. A flight cut short is reported by OnDisabled instead. The two effects live
 * outside the bullet, so they are placed from offsets that OnCreate measured.
 */
#include "game/shooting/bullet_target_locked.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"

namespace Game {

namespace {

// Advance does not divide by a length this small, so a zero vector cannot turn the position into
// NaN.
constexpr float kShortestLength = 1e-5f;

void LookAlong(Engine::Transform& self, const glm::vec3& direction) {
    self.LookAt(self.Position() + direction);
}

}  // namespace

void BulletTargetLocked::Setup(Engine::Transform& _target, std::int32_t _damage,
                               Engine::Transform& barell) {
    // Hit switches the component off, so a bullet reused after an impact needs this to get its
    // updates again.
    SetEnabled(true);
    target = Engine::Ref<Engine::Transform>(_target);
    damage = _damage;
    inFlight_ = true;
    direction = _target.Position() - myTransform->Position();
    LookAlong(*myTransform, direction);
    ShowMuzzle(barell);
    onShoot.Invoke();
}

void BulletTargetLocked::Hit() {
    // Cleared first, so that an OnDisabled set off by the switching off below does not call
    // onImpact again.
    inFlight_ = false;
    onImpact();
    SetEnabled(false);
    ShowImpact();
    onImpactSound.Invoke();
    Object().SetActive(false);
}

void BulletTargetLocked::OnCreate() {
    Engine::Transform& self = GetTransform();
    myTransform = Engine::Ref<Engine::Transform>(self);
    Engine::Transform& muzzle = muzzleParticle->GetTransform();
    Engine::Transform& impact = impactParticle->GetTransform();
    // Read while the effect is still inside the bullet; after SetParent the local rotation would
    // be measured against another parent.
    impactRot = impact.LocalRotation();
    // Out of the bullet, so that they play on after it has gone back to the pool.
    muzzle.SetParent(self.Parent(), true);
    impact.SetParent(self.Parent(), true);
    muzzlePos = muzzle.Position() - self.Position();
    impactPos = impact.Position() - self.Position();
    muzzleTransform = Engine::Ref<Engine::Transform>(muzzle);
}

void BulletTargetLocked::OnEnabled() {
    meshList.at(static_cast<std::size_t>(currentMesh))->SetActive(false);
    // Range leaves its upper bound out: with 4 meshes last is 3 and the draw gives 0, 1 or 2.
    const int last = static_cast<int>(meshList.size()) - 1;
    currentMesh = World().Random().Range(0, last);
    meshList.at(static_cast<std::size_t>(currentMesh))->SetActive(true);
}

void BulletTargetLocked::OnUpdate() {
    Engine::Transform* goal = target.TryGet();
    if (goal == nullptr) {
        Object().SetActive(false);
        return;
    }
    const float seconds = World().Time().DeltaTime();
    direction = goal->Position() - myTransform->Position();
    // At speed 20 and 0.02 seconds a step is 0.4: from 0.5 away the bullet advances, from 0.3 it
    // hits where it stands, so a step never carries it past the target.
    if (glm::length(direction) > seconds * speed)
        Advance(direction, seconds);
    else
        Hit();
}

void BulletTargetLocked::OnDisabled() {
    if (!inFlight_)
        return;
    inFlight_ = false;
    onImpact();
}

void BulletTargetLocked::ShowMuzzle(Engine::Transform& barell) {
    Engine::Transform& muzzle = *muzzleTransform;
    muzzle.Position(myTransform->Position() + muzzlePos);
    muzzle.SetParent(&barell, true);
    muzzle.Rotation(barell.Rotation());
    muzzle.Object().SetActive(true);
    muzzleParticle->Play();
}

void BulletTargetLocked::ShowImpact() {
    Engine::Transform& impact = impactParticle->GetTransform();
    impact.Rotation(impactRot * myTransform->Rotation());
    impact.Position(myTransform->Position() + impactPos);
    impact.Object().SetActive(true);
    impactParticle->Play(true);
}

void BulletTargetLocked::Advance(const glm::vec3& toward, float seconds) {
    Engine::Transform& self = *myTransform;
    LookAlong(self, toward);
    const float length = glm::length(toward);
    if (length > kShortestLength)
        self.Position(self.Position() + toward / length * speed * seconds);
}

}  // namespace Game
