#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

/// Targets for animation events and bound events: drives the animator of its own object and
/// switches or destroys one other object. With no animator on its object, the animator
/// operations throw Engine::MissingReferenceError; with no `target`, the object operations do.
class AnimatorUtility : public Engine::Component {
public:
    /// The object that the SceneObject operations act on.
    Engine::Ref<Engine::SceneObject> target;
    Engine::Event onTriggerEvent;

    void SetBoolTrue(const std::string& name);
    void SetBoolFalse(const std::string& name);
    void SceneObjectDestroy();
    void SceneObjectEnable();
    void SceneObjectDisable();
    void TriggerEvent();
    /// Plays the state `animation` from its start.
    void Play(const std::string& animation);

    void OnCreate() override;

private:
    Engine::Ref<Engine::Animator> animator_;
};
