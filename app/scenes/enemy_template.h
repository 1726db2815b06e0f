#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/content.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class Mesh;
class SceneObject;
class SkinnedMeshRenderer;
class Transform;
}  // namespace Engine

namespace Game {
class EnemyPreset;
class InputAI;
}  // namespace Game

namespace App {

/// Dresses an enemy in the look of its preset: the body's shape, the face, the headwear and the
/// arms. Every look is built into each enemy and only the worn one is shown, so that a pooled
/// enemy reused for another preset changes its clothes without being rebuilt.
class EnemyLook : public Engine::Component {
public:
    struct Look {
        /// The preset's name that picks this look.
        std::string preset;
        /// The body, with the swelling blend shape that damage drives.
        std::shared_ptr<const Engine::Mesh> body;
        /// Distance of the arms' pivots from the middle.
        float shoulder = 0.0f;
        /// The look's part groups: the head and body details and the parts on each arm.
        std::vector<Engine::Ref<Engine::SceneObject>> parts;
    };

    Engine::Ref<Game::InputAI> ai;
    Engine::Ref<Engine::SkinnedMeshRenderer> skin;
    Engine::Ref<Engine::Transform> armL;
    Engine::Ref<Engine::Transform> armR;
    std::vector<Look> looks;
    /// The preset name of the look on show.
    std::string worn;

    /// Shows the look for `presetName`, or the first look when no look has that name.
    void Wear(const std::string& presetName);
    /// Follows the InputAI's preset once the spawner has set it.
    void OnAfterUpdate() override;

private:
    const Game::EnemyPreset* wornPreset_ = nullptr;
};

/// Adds the "Enemy" template: a physics character driven by an InputAI, whose skinned body
/// swells with damage and wears its preset's skin and look, with idle and shambling animations
/// and food props it carries off after biting the player.
void AddEnemyTemplate(Content& content);

}  // namespace App
