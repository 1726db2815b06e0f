#pragma once

#include <string>

#include "engine/animation/animation_player.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_image.h"

/// The fading scene change: covers the screen with the clip "FadeIn", optionally counts the level
/// up in LevelManager, maps "Game" to the current level's scene, and loads the scene when the
/// scene's wiring calls Load (from the end of "FadeIn"). The new scene's changer uncovers it with
/// "FadeOut" at its first enabling.
class SceneChanger : public Engine::Component {
public:
    /// The changer created last.
    static inline Engine::Ref<SceneChanger> Instance;

    /// An interface image; no operation uses it.
    Engine::Ref<Engine::UiImage> image;
    /// Has the clips "FadeIn" (covers) and "FadeOut" (uncovers).
    Engine::Ref<Engine::AnimationPlayer> anim;
    /// Raised when the uncovering has ended.
    Engine::Event onFadeOut;
    /// Whether the next change counts the level up.
    bool increaseLevel = false;
    /// The name of the scene to load.
    std::string nextScene;
    /// True until the changer has been enabled once.
    bool isFirst = true;

    /// Starts a fading change to `next`. "Game" needs LevelManager.Instance with a non-empty
    /// level list: without them it throws before the clip starts.
    void Change(const std::string& next);
    /// The end of the uncovering: raises onFadeOut, then deactivates the changer's object.
    void OnFadeOut();
    /// Loads the scene named nextScene (at the end of the frame).
    void Load();

    void OnCreate() override;
    void OnEnabled() override;

private:
    void CountLevelUp();
    static std::string CurrentLevelScene();
};
