/*
 * Each engine callback invokes its matching bound event at once, with no state kept between calls.
 * The casts to void mark the parameters as deliberately unused, since the events are invoked
 * without arguments.
 */
#include "toolkit/corvane_events/scene_callbacks.h"

namespace Corvane::Events {

void SceneCallbacks::OnStart() {
    onStart.Invoke();
}

void SceneCallbacks::OnTriggerEntered(Engine::Collider& other) {
    (void)other;
    onTriggerEnter.Invoke();
}

void SceneCallbacks::OnTriggerLeft(Engine::Collider& other) {
    (void)other;
    onTriggerExit.Invoke();
}

void SceneCallbacks::OnCollisionBegan(Engine::Collision& collision) {
    (void)collision;
    onCollisionEnter.Invoke();
}

void SceneCallbacks::OnCollisionEnded(Engine::Collision& collision) {
    (void)collision;
    onCollisionExit.Invoke();
}

}  // namespace Corvane::Events
