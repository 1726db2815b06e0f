/*
 * Holds a change request back for the delay, then passes it to the scene changer; the level flag
 * goes ahead at once, while the scene name waits in nextScene.
 */
#include "toolkit/scene_changer/scene_changer_caller.h"

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "toolkit/scene_changer/scene_changer.h"

void SceneChangerCaller::Change(const std::string& sceneName) {
    if (!SceneChanger::Instance)
        return;
    SceneChanger::Instance->increaseLevel = increaseLevel;
    // The delayed call reads this field when it fires, so it uses the name held at that moment.
    nextScene = sceneName;
    const Engine::Ref<SceneChangerCaller> self(*this);
    // Linked to this caller's object: a caller destroyed meanwhile never calls back.
    World().Tweens().DelayedCall(
        delay, [self] { self->CallChange(); }, Engine::Ref<Engine::SceneObject>(Object()));
}

void SceneChangerCaller::CallChange() {
    SceneChanger::Instance->Change(nextScene);
}
