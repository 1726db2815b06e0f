#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/characters/input_interface.h"

namespace Engine {
class SceneObject;
class SkinnedMeshRenderer;
class Transform;
}  // namespace Engine

namespace Game {

class BulletTargetLocked;
class Characters;
class EnemyPreset;

/// An enemy's input and behaviour: it rests until the player comes within `detectDistance`,
/// then chases; on touching the player it drains the preset's damage and runs away. It takes
/// the damage of bullets, shows it on the body's blend shape 0, and reports what happens to it
/// through the four callbacks that the spawner sets on every spawn.
class InputAI : public Engine::Component, public InputInterface {
public:
    /// The transforms of all active, chasing enemies, in the order they were enabled.
    using AiList = std::vector<Engine::Ref<Engine::Transform>>;
    /// The spawner's callbacks: the enemy and the preset it was last spawned with (may be null).
    using PresetCallback = Engine::Callback<InputAI&, EnemyPreset*>;

    float detectDistance = 10.0f;
    /// Speed of the knock-back that a damaging bullet gives.
    float kickback = 10.0f;
    /// Strength of the damage blend shape.
    float fatRatio = 1.2f;
    /// Hit points of a fresh enemy; the preset's `hp` replaces it on every spawn.
    std::int32_t maxHp = 3;
    /// What a touch drains from the player's energy; the preset's `damage` replaces it on every
    /// spawn.
    std::int32_t damage = 0;
    /// When true the enemy never moves.
    bool isDisabled = false;
    /// When false, bullets are spent on the enemy without any effect on it.
    bool takeDamage = true;
    /// The body: blend shape 0 shows the damage, its own material takes the preset's skin.
    Engine::Ref<Engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    /// Food props; one is shown while running away. At least one entry is required.
    std::vector<Engine::Ref<Engine::SceneObject>> foods;

    /// Raised whenever the character enters WALK.
    Engine::Event onAgro;
    /// Raised when the enemy is killed.
    Engine::Event onDestroy;
    /// Raised whenever the component is disabled.
    Engine::Event onDisable;

    PresetCallback onKill;
    /// Invoked on every damaging hit, before the damage is applied.
    Engine::Callback<InputAI&> onHit;
    /// Invoked when the enemy has touched the player and starts to run away.
    PresetCallback onLeave;
    /// Invoked when the enemy is sent back to be spawned again.
    PresetCallback onRespawn;

    Engine::Ref<Engine::Transform> myTransform;
    Engine::Ref<Characters> character;
    EnemyPreset* myPreset = nullptr;
    /// Current hit points; may go below zero on the killing hit.
    std::int32_t hp = 3;
    /// +1 while after the player, -1 once running away.
    float playerDir = 1.0f;
    /// The food prop shown while running away; the next leave replaces it.
    Engine::Ref<Engine::SceneObject> currentFood;

    /// The one list shared by the spawner, the targeting system and the direction indicator.
    /// The same object for the whole process; the process-wide reset empties it.
    static AiList& GetAiList();

    glm::vec2 GetDirection() override;

    /// Takes the preset's size, hit points, damage, speed and skin.
    void SetEnemyPreset(EnemyPreset* preset);
    /// Sends the enemy back to the pool to be spawned again.
    void Respawn();
    /// Turns the enemy away from the player for good; it leaves the shared list.
    void GoAway();
    /// Restores full hit points.
    void ReActivate();
    /// Refreshes the damage blend shape from `hp` and `maxHp`.
    void SetKeyshape();

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    /// Leaves the shared list for good, so that no user of it meets a destroyed enemy.
    void OnDestroyed() override;
    void OnTriggerEntered(Engine::Collider& other) override;
    void OnCollisionBegan(Engine::Collision& collision) override;

private:
    void StateChange();
    void TakeBullet(BulletTargetLocked& bullet);
    void Kill();
    void KnockBack(const glm::vec3& from);
    void TouchPlayer();
    void ShowFood();

    Engine::Subscription stateChange_;
    // Counts enables, so that a delayed step of one spawn cannot touch the next.
    std::uint64_t life_ = 0;
};

}  // namespace Game
