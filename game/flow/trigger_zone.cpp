/*
 * Passes physics trigger callbacks on as events when the other collider's object has `targetTag`.
 * The callbacks do not resize the zone; EnterScale and ExitScale do that when called, with one
 * factor for all three axes.
 */
#include "game/flow/trigger_zone.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace Game {

void TriggerZone::OnTriggerEntered(Engine::Collider& other) {
    if (other.Object().CompareTag(targetTag))
        onEnter.Invoke();
}

void TriggerZone::OnTriggerLeft(Engine::Collider& other) {
    if (other.Object().CompareTag(targetTag))
        onExit.Invoke();
}

void TriggerZone::EnterScale() {
    GetTransform().LocalScale(glm::vec3(enterScale));
}

void TriggerZone::ExitScale() {
    GetTransform().LocalScale(glm::vec3(exitScale));
}

}  // namespace Game
