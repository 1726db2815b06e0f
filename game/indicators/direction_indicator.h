#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/enemies/input_ai.h"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine

namespace Game {

/// An arrow that guides the player to the last one or two chasing enemies, or to the finish once
/// none is left. It hides when its target is near, and through more than two enemies.
class DirectionIndicator : public Engine::Component {
public:
    /// Shows and hides the arrow through its bool "enabled".
    Engine::Ref<Engine::Animator> animator;
    /// Below this distance to its target the arrow hides.
    float distTreshold = 8.0f;
    Engine::Ref<Engine::Transform> finish;
    /// The shared list of chasing enemies, taken before the first frame.
    InputAI::AiList* aiList = nullptr;
    /// Whether the arrow is shown: the last value given to "enabled".
    bool isEnabled = false;
    Engine::Ref<Engine::Transform> myTransform;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void PointAtEnemy();
    void PointAtFinish();
    /// Shows the arrow along `direction` (not normalised), or hides it when `distance` is short.
    void Point(const glm::vec3& direction, float distance);
    void Show(const glm::vec3& direction);
    void Hide();
};

}  // namespace Game
