#include "game/characters/characters.h"

#include "engine/core/process_state.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "game/characters/character_motion.h"
#include "game/characters/input_interface.h"

namespace Game {

namespace {

constexpr double kIdleLength = 0.01;

void RememberPlayer(Characters& player) {
    Characters::playerInstance = Engine::Ref<Characters>(player);
    Engine::ProcessState::Register("Game.Characters.playerInstance",
                                   [] { Characters::playerInstance.Reset(); });
}

}  // namespace

void Characters::OnCreate() {
    myTransform = Engine::Ref<Engine::Transform>(GetTransform());
    if (auto* body = Object().GetComponent<Engine::Body>())
        rb = Engine::Ref<Engine::Body>(*body);
    input = Object().GetComponent<InputInterface>();
    if (auto* component = dynamic_cast<Engine::Component*>(input))
        inputComponent_ = Engine::Ref<Engine::Component>(*component);
    if (!isEnemy)
        RememberPlayer(*this);
    onStateChange.Invoke();
}

void Characters::OnUpdate() {
    const glm::vec2 d = Source().GetDirection();
    dir = glm::vec3(d.x, 0.0f, d.y);
}

void Characters::OnPhysicsStep() {
    const float seconds = World().Time().DeltaTime();
    Move(seconds);
    Turn(seconds);
    CheckState();
}

void Characters::OnDisabled() {
    // Also runs while the world tears down, when the body may already be gone.
    if (Engine::Body* body = rb.TryGet())
        body->Velocity(glm::vec3(0.0f));
    ChangeState(State::IDLE);
}

void Characters::Move(float seconds) {
    targetVelocity = dir * speed;
    velocity = CharacterMotion::Smooth(velocity, targetVelocity, seconds, acceleration);
    Engine::Body& body = Rigidbody();
    // Without gravity there is no floor either, and nothing would bring back a character that a
    // crowd squeezing it against a hedge pushed up or down: it would stay there for good, out of
    // the gun's reach. Such a character keeps the height it was put at.
    body.frozenPosition.y = !body.useGravity;
    body.Velocity(velocity);
}

void Characters::Turn(float seconds) {
    Engine::Transform& self = *myTransform;
    const glm::quat current = self.Rotation();
    const float t = turn * seconds;
    const glm::quat next = NextHeading(current, t);
    // Already facing the goal: setting the same rotation again would only round it afresh
    // through the parent, and the physics would see a turn that never happened.
    if (next != current)
        self.Rotation(next);
}

glm::quat Characters::NextHeading(const glm::quat& current, float t) const {
    const glm::vec3 forward = current * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 look = CharacterMotion::LookDirection(forward, facingTarget);
    const glm::quat goal = CharacterMotion::LookRotation(look, current);
    return CharacterMotion::Nlerp(current, goal, t);
}

void Characters::CheckState() {
    // The threshold is a double and the length is compared in double precision: a float
    // length equal to 0.01f (just below 0.01) still counts as standing still.
    const double length = glm::length(glm::dvec3(dir));
    ChangeState(length < kIdleLength ? State::IDLE : MovingState());
}

Characters::State Characters::MovingState() const {
    if (isEnemy)
        return State::WALK;
    const float facing =
        glm::dot(CharacterMotion::Normalized(dir), CharacterMotion::Normalized(facingTarget));
    return facing < 0.0f ? State::BACK : State::RUN;
}

void Characters::ChangeState(State next) {
    if (next == state)
        return;
    state = next;
    onStateChange.Invoke();
}

InputInterface& Characters::Source() const {
    if (input == nullptr || !inputComponent_)
        throw Engine::MissingReferenceError("Characters: no InputInterface on \"" +
                                            Object().Name() + "\"");
    return *input;
}

Engine::Body& Characters::Rigidbody() const {
    if (!rb)
        throw Engine::MissingReferenceError("Characters: no Body on \"" + Object().Name() + "\"");
    return *rb;
}

}  // namespace Game
