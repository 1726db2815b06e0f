/*
 * Runs a faded scene change in steps that are called from outside: Change stores the target and
 * plays "FadeIn", Load later reads that stored nextScene, and OnFadeOut switches the object off
 * until the next Change.
 */
#include "toolkit/scene_changer/scene_changer.h"

#include <cstdint>
#include <stdexcept>

#include "engine/core/process_state.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "toolkit/managers/level_manager.h"
#include "toolkit/utility/wrapping.h"

void SceneChanger::OnCreate() {
    Instance = Engine::Ref<SceneChanger>(*this);
    Engine::ProcessState::Register("SceneChanger.Instance", [] { Instance.Reset(); });
}

void SceneChanger::OnEnabled() {
    // Change reactivates the object, so without this flag a later enabling would play "FadeOut"
    // just before the "FadeIn".
    if (!isFirst)
        return;
    isFirst = false;
    anim->Play("FadeOut");
}

void SceneChanger::Change(const std::string& next) {
    Object().SetActive(true);
    // Counting comes before the lookup, so "Game" means the raised level: from level 1 it picks
    // index 2 of three scenes.
    if (increaseLevel)
        CountLevelUp();
    nextScene = next == "Game" ? CurrentLevelScene() : next;
    anim->Play("FadeIn");
}

void SceneChanger::OnFadeOut() {
    onFadeOut.Invoke();
    Object().SetActive(false);
}

void SceneChanger::Load() {
    World().LoadScene(nextScene);
}

void SceneChanger::CountLevelUp() {
    LevelManager& levels = LevelManager::Instance.Get();
    levels.prevLevel = levels.level;
    // The level grows without bound; past the 32-bit range it wraps instead of overflowing.
    levels.level = Veltro::Utility::WrappingAdd(levels.level, 1);
}

std::string SceneChanger::CurrentLevelScene() {
    const LevelManager& levels = LevelManager::Instance.Get();
    const std::vector<std::string>& list = *levels.levelList;
    if (list.empty())
        throw std::out_of_range("SceneChanger: the LevelManager has no level scenes");
    // A floor modulo: a wrapped (negative) level still picks a scene of the list.
    const auto count = static_cast<std::int64_t>(list.size());
    // With three scenes, level 4 gives index 1, and level -1 gives -1 + 3 = 2.
    const std::int64_t index = ((levels.level % count) + count) % count;
    return list[static_cast<std::size_t>(index)];
}
