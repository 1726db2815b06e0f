#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {
class UiImage;
class UiText;
}  // namespace Engine

namespace Game {

class LevelSettings;

/// How far the player is through the current group of four levels, with the current level's
/// number and the number of the group's last (boss) level.
class LevelProgressBar : public Engine::Component {
public:
    LevelSettings* levelSettings = nullptr;
    /// Filled: a quarter per level of the group.
    Engine::Ref<Engine::UiImage> image;
    Engine::Ref<Engine::UiText> currentLevel;
    Engine::Ref<Engine::UiText> bossLevel;

    /// Shows the level settings' current level.
    void UpdateProgress();

    void OnStart() override;
    void OnDestroyed() override;

private:
    Engine::Subscription onLevel_;
};

}  // namespace Game
