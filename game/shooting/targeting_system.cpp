/*
 * Picks the player's target and decides when to fire. OnUpdate passes the player's position to
 * ChooseTarget, which returns the nearest enemy in range and leaves the offset to it in direction.
 * Both the turn of the character and the angle test in TimeShot read that field, so the choice
 * must come first in the frame. The enemy list belongs to InputAI and is borrowed in OnStart.
 */
#include "game/shooting/targeting_system.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/characters/characters.h"
#include "game/pickups/i_pickup.h"

namespace Game {

void TargetingSystem::ActivatePlayer() {
    onActivate.Invoke();
}

void TargetingSystem::DisablePlayer() {
    onDisable.Invoke();
}

void TargetingSystem::OnCreate() {
    myTransform = Engine::Ref<Engine::Transform>(GetTransform());
    if (Characters* own = Object().GetComponent<Characters>())
        playerMovement = Engine::Ref<Characters>(*own);
}

void TargetingSystem::OnStart() {
    enemyList = &InputAI::GetAiList();
}

void TargetingSystem::OnUpdate() {
    Characters& movement = *playerMovement;
    movement.facingTarget = movement.dir;
    const Engine::Ref<Engine::Transform> target = ChooseTarget(myTransform->Position());
    if (target)
        movement.facingTarget = direction;
    TimeShot(target);
}

void TargetingSystem::OnTriggerEntered(Engine::Collider& other) {
    if (IPickup* pickup = other.Object().GetComponent<IPickup>())
        pickup->Interact();
}

Engine::Ref<Engine::Transform> TargetingSystem::ChooseTarget(const glm::vec3& from) {
    InputAI::AiList& list = Enemies();
    Engine::Ref<Engine::Transform> target;
    // Twice the range, so shootDistance alone limits the first candidate. With a range of 5,
    // enemies at 4 and then 3 leave the one at 3; at equal distance the earlier entry stays.
    float best = 2.0f * shootDistance;
    std::size_t i = 0;
    while (i < list.size()) {
        // A copy, not a reference: a respawn may erase this element, and the comparison at the end
        // of the loop still needs it.
        const Engine::Ref<Engine::Transform> entry = list[i];
        const glm::vec3 offset = entry->Position() - from;
        const float m = glm::length(offset);
        if (m < best && m < shootDistance) {
            best = m;
            target = entry;
            direction = offset;
        } else if (m > maxEnemyDist) {
            if (InputAI* ai = entry->Object().GetComponent<InputAI>())
                ai->Respawn();
        }
        // A respawn takes the entry out of this very list: the next entry then sits at `i`.
        if (i < list.size() && list[i] == entry)
            ++i;
    }
    return target;
}

// The frame that completes the delay still returns: with a delay of 0.5 and frames of 0.25, the
// third may fire. With a unit forward axis and a threshold of 0.6, a target 4 away needs a cosine
// of 0.15, one 1 away needs 0.6.
void TargetingSystem::TimeShot(const Engine::Ref<Engine::Transform>& target) {
    if (time < shootDelay) {
        time += World().Time().DeltaTime();
        return;
    }
    // The offset is not normalised: the test weighs the angle by the distance to the target.
    if (target && canShoot && glm::dot(direction, myTransform->Forward()) >= shootTreshold) {
        time = 0.0f;
        Shoot.Invoke(*target);
    }
}

InputAI::AiList& TargetingSystem::Enemies() const {
    if (enemyList == nullptr)
        throw Engine::MissingReferenceError(
            "TargetingSystem: no enemy list before the first frame");
    return *enemyList;
}

}  // namespace Game
