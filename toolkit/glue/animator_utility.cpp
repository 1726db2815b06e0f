/*
 * Forwards simple calls, such as an animation event can make, to an animator, a target object or
 * an event. OnCreate must run before the animator operations, because it fills the reference they
 * use.
 */
#include "toolkit/glue/animator_utility.h"

#include "engine/core/world.h"

void AnimatorUtility::OnCreate() {
    // Looked up once, so an animator added later is not picked up.
    if (Engine::Animator* animator = Object().GetComponent<Engine::Animator>())
        animator_ = Engine::Ref<Engine::Animator>(*animator);
}

void AnimatorUtility::SetBoolTrue(const std::string& name) {
    animator_->SetBool(name, true);
}

void AnimatorUtility::SetBoolFalse(const std::string& name) {
    animator_->SetBool(name, false);
}

void AnimatorUtility::SceneObjectDestroy() {
    Engine::SceneObject& object = target.Get();
    object.World().Destroy(object);
}

void AnimatorUtility::SceneObjectEnable() {
    target->SetActive(true);
}

void AnimatorUtility::SceneObjectDisable() {
    target->SetActive(false);
}

void AnimatorUtility::TriggerEvent() {
    onTriggerEvent.Invoke();
}

void AnimatorUtility::Play(const std::string& animation) {
    animator_->Play(animation, 0.0f);
}
