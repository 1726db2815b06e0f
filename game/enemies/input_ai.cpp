/*
 * Runs one pooled enemy through a life: enabled, listed and healed, it chases the player until
 * bullets kill it or one touch sends it fleeing. The sign of `playerDir` switches between the two
 * phases: it steers GetDirection, and the trigger and collision handlers ignore contacts once it
 * is negative. Characters polls GetDirection each frame and signals its state changes back, while
 * the callbacks report hits, kills and departures. Living chasers share one process-wide list,
 * which an enemy leaves when it is killed, flees or is respawned.
 */
#include "game/enemies/input_ai.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/required.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/tweens.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/characters/characters.h"
#include "game/enemies/enemy_skins.h"
#include "game/levels/enemy_preset.h"
#include "game/shooting/bullet_target_locked.h"
#include "game/shooting/gun_system.h"
#include "toolkit/utility/wrapping.h"

namespace Game {

namespace {

constexpr float kLeaveSeconds = 4.0f;
constexpr float kShortestLength = 1e-5f;

glm::vec2 Unit(const glm::vec2& v) {
    const float length = glm::length(v);
    return length > kShortestLength ? v / length : glm::vec2(0.0f);
}

glm::vec3 Unit(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > kShortestLength ? v / length : glm::vec3(0.0f);
}

// A missing entry is normal and ignored: an enemy that fled was already taken out by GoAway before
// Respawn asks again.
void RemoveFirst(InputAI::AiList& list, const Engine::Ref<Engine::Transform>& entry) {
    const auto it = std::find(list.begin(), list.end(), entry);
    if (it != list.end())
        list.erase(it);
}

}  // namespace

InputAI::AiList& InputAI::GetAiList() {
    static AiList list;
    // The static initialiser registers the reset once, on the first call. The reset clears the
    // list in place, so references to it stay valid.
    static const bool registered = [] {
        Engine::ProcessState::Register("Game.InputAI.aiList", [] { list.clear(); });
        return true;
    }();
    (void)registered;
    return list;
}

glm::vec2 InputAI::GetDirection() {
    Characters* player = Characters::playerInstance.TryGet();
    if (player == nullptr || isDisabled)
        return glm::vec2(0.0f);
    const glm::vec3 p = player->myTransform->Position();
    const glm::vec3 e = myTransform->Position();
    const glm::vec2 d(p.x - e.x, p.z - e.z);
    // The range limits only the chase; a fleeing enemy keeps running at any distance. Resting
    // returns before `facingTarget` is touched, so the last facing stays.
    if (glm::length(d) > detectDistance && playerDir > 0.0f)
        return glm::vec2(0.0f);
    character->facingTarget = (p - e) * playerDir;
    // With the player 3 along x and 4 along z from the enemy, a chase gives (0.6, 0.8) and a
    // flight (-0.6, -0.8).
    return playerDir * Unit(d);
}

void InputAI::SetEnemyPreset(EnemyPreset* preset) {
    myPreset = preset;
    EnemyPreset& kind = Engine::Required(preset, "InputAI", Object(), "EnemyPreset");
    myTransform->LocalScale(glm::vec3(kind.scale));
    maxHp = hp = kind.hp;
    damage = kind.damage;
    character->speed = kind.speed;
    skinnedMeshRenderer->GetMaterial().SetTexture("_TextureSample1",
                                                  EnemySkins::Find(kind.texture));
}

void InputAI::Respawn() {
    RemoveFirst(GetAiList(), myTransform);
    // Deactivated before the callback, so `onRespawn` receives an enemy already put away; Kill
    // does it the other way round.
    Object().SetActive(false);
    onRespawn(*this, myPreset);
}

void InputAI::GoAway() {
    playerDir = -1.0f;
    RemoveFirst(GetAiList(), myTransform);
}

void InputAI::ReActivate() {
    hp = maxHp;
    SetKeyshape();
    Object().SetActive(true);
}

void InputAI::SetKeyshape() {
    // Converted to float before subtracting, so extreme hit points cannot overflow the integer.
    // With 2 of 3 points left and `fatRatio` 1.2 the weight is 40; a killing hit can push it past
    // 100.
    const float lost = std::fabs(static_cast<float>(hp) - static_cast<float>(maxHp));
    skinnedMeshRenderer->SetBlendShapeWeight(
        0, fatRatio * (lost / static_cast<float>(maxHp)) * 100.0f);
}

void InputAI::OnCreate() {
    myTransform = Engine::Ref<Engine::Transform>(GetTransform());
    Characters* own = Object().GetComponent<Characters>();
    if (own == nullptr)
        throw Engine::MissingReferenceError("InputAI: no Characters on \"" + Object().Name() +
                                            "\"");
    character = Engine::Ref<Characters>(*own);
    stateChange_ =
        own->onStateChange.AddListener(Engine::Ref<InputAI>(*this), [this] { StateChange(); });
}

void InputAI::OnEnabled() {
    // A new life number makes a delayed switch-off left from the previous life do nothing.
    ++life_;
    GetAiList().push_back(myTransform);
    playerDir = 1.0f;
    ReActivate();
}

void InputAI::OnDisabled() {
    onDisable.Invoke();
    if (Engine::SceneObject* food = currentFood.TryGet())
        food->SetActive(false);
}

void InputAI::OnDestroyed() {
    AiList& list = GetAiList();
    std::erase(list, myTransform);
}

void InputAI::OnTriggerEntered(Engine::Collider& other) {
    if (playerDir < 0.0f)
        return;
    auto* bullet = other.Object().GetComponent<BulletTargetLocked>();
    // A bullet spent on another enemy in the same physics step must not hit twice.
    if (bullet != nullptr && bullet->Object().ActiveInHierarchy())
        TakeBullet(*bullet);
}

void InputAI::OnCollisionBegan(Engine::Collision& collision) {
    Engine::SceneObject* other = collision.object.TryGet();
    if (other == nullptr)
        return;
    const Characters* touched = other->GetComponent<Characters>();
    if (touched != nullptr && !touched->isEnemy && playerDir > 0.0f)
        TouchPlayer();
}

void InputAI::StateChange() {
    // The event also fires at creation and on a return to IDLE, which are not aggro.
    if (character && character->state == Characters::State::WALK)
        onAgro.Invoke();
}

void InputAI::TakeBullet(BulletTargetLocked& bullet) {
    bullet.Hit();
    if (!takeDamage)
        return;
    onHit(*this);
    // With 3 points and bullets of 2, the first leaves 1 and the second leaves -1, which kills.
    hp = Veltro::Utility::WrappingSub(hp, bullet.damage);
    if (hp < 1)
        Kill();
    SetKeyshape();
    KnockBack(bullet.myTransform->Position());
}

void InputAI::Kill() {
    onDestroy.Invoke();
    RemoveFirst(GetAiList(), myTransform);
    onKill(*this, myPreset);
    Object().SetActive(false);
}

void InputAI::KnockBack(const glm::vec3& from) {
    glm::vec3 away = myTransform->Position() - from;
    // Flattened so that the push has no vertical part; a bullet exactly above or below gives a
    // zero kick, which stops the enemy for a moment.
    away.y = 0.0f;
    character->SetKickback(Unit(away) * kickback);
}

void InputAI::TouchPlayer() {
    Engine::Required(myPreset, "InputAI", Object(), "EnemyPreset");
    GunSystem::Instance->TakeDamage(damage);
    // Flipping `playerDir` first means further contacts in this life drain nothing, and `onLeave`
    // sees the enemy already off the list.
    GoAway();
    onLeave(*this, myPreset);
    const std::uint64_t leavingLife = life_;
    Engine::Ref<Engine::SceneObject> self(Object());
    // A clone put away and spawned again within the delay is a new enemy: leave it be.
    World().Tweens().DelayedCall(
        kLeaveSeconds,
        [self, leavingLife, ai = Engine::Ref<InputAI>(*this)] {
            if (ai && ai->life_ == leavingLife)
                self->SetActive(false);
        },
        self);
    ShowFood();
}

void InputAI::ShowFood() {
    const int last = static_cast<int>(foods.size()) - 1;
    currentFood = foods.at(static_cast<std::size_t>(World().Random().Range(0, last)));
    currentFood->SetActive(true);
}

}  // namespace Game
