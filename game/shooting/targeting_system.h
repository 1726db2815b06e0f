#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/enemies/input_ai.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Game {

class Characters;

/// Sits on the player's character: every frame it turns the character to the nearest chasing
/// enemy within `shootDistance` and, once `shootDelay` has passed, the last bullet has landed
/// and the character faces the target closely enough, asks for a shot. It also collects the
/// pickups its trigger volume touches and sends enemies left far behind back to the spawner.
class TargetingSystem : public Engine::Component {
public:
    /// The shared list of chasing enemies, taken before the first frame.
    InputAI::AiList* enemyList = nullptr;
    float shootDistance = 5.0f;
    float shootDelay = 0.5f;
    float maxEnemyDist = 20.0f;
    /// Least dot product of the unnormalised offset to the target with the player's forward
    /// axis; 0 to 0.95 in the editor.
    float shootTreshold = 0.6f;
    /// Told the target of every shot, in the order of registration.
    Engine::CallbackList<Engine::Transform&> Shoot;
    /// False while a bullet is in flight.
    bool canShoot = true;
    Engine::Event onActivate;
    Engine::Event onDisable;
    /// Seconds since the last shot, counted up to `shootDelay`.
    float time = 0.0f;
    Engine::Ref<Engine::Transform> myTransform;
    Engine::Ref<Characters> playerMovement;
    /// Offset from the player to the current target.
    glm::vec3 direction{0.0f};

    /// Raises onActivate: the arena phase starts.
    void ActivatePlayer();
    /// Raises onDisable: the arena phase ends.
    void DisablePlayer();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEntered(Engine::Collider& other) override;

private:
    Engine::Ref<Engine::Transform> ChooseTarget(const glm::vec3& from);
    void TimeShot(const Engine::Ref<Engine::Transform>& target);
    InputAI::AiList& Enemies() const;
};

}  // namespace Game
