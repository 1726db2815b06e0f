#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {
class Body;
class Transform;
}  // namespace Engine

namespace Game {

class InputInterface;

/// Moves a character of the arena, the player or an enemy: the direction of the InputInterface
/// on its object becomes the velocity of its Body on the ground plane, the body turns towards
/// `facingTarget`, and the movement is classified into a State for the animation.
class Characters : public Engine::Component {
public:
    enum class State : std::int32_t { IDLE = 0, RUN = 1, BACK = 2, WALK = 3 };

    /// The player's character: the last non-enemy character created. Empty once its object is
    /// destroyed; reset with the process-wide state.
    static inline Engine::Ref<Characters> playerInstance;

    float speed = 2.0f;
    float turn = 5.0f;
    float acceleration = 5.0f;
    /// Where to face; its length up to 1 weighs the turn (zero keeps the heading).
    glm::vec3 facingTarget{0.0f, 0.0f, 1.0f};
    /// The wanted movement, (x, 0, z), sampled from the input every frame.
    glm::vec3 dir{0.0f};
    Engine::Ref<Engine::Transform> myTransform;
    /// Raised once at creation and on every change of `state`.
    Engine::Event onStateChange;
    bool isEnemy = false;
    /// The InputInterface on this object, taken at creation.
    InputInterface* input = nullptr;
    glm::vec3 velocity{0.0f};
    glm::vec3 targetVelocity{0.0f};
    Engine::Ref<Engine::Body> rb;
    State state = State::IDLE;

    /// Replaces the smoothed velocity at once; the next physics steps ease it back.
    void SetKickback(const glm::vec3& kickback) { velocity = kickback; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnDisabled() override;

private:
    void Move(float seconds);
    void Turn(float seconds);
    /// One turn step from `current` towards `facingTarget`.
    glm::quat NextHeading(const glm::quat& current, float t) const;
    void CheckState();
    State MovingState() const;
    void ChangeState(State next);
    InputInterface& Source() const;
    Engine::Body& Rigidbody() const;

    // The component behind `input`, so that a removed one reads as missing, not as freed memory.
    Engine::Ref<Engine::Component> inputComponent_;
};

}  // namespace Game
