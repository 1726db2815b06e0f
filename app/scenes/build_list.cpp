/*
 * Registers the consent scene and then the game scene with the world, each as a function that
 * builds the scene and afterwards runs the caller's hook if there is one.
 */
#include "app/scenes/build_list.h"

#include <utility>

#include "app/scenes/consent_scene.h"

namespace App {

void AddScenesToBuild(Engine::World& world, Content& content, glm::vec2 screen, SceneHooks hooks) {
    // The function is kept beyond this call, so it takes over the hook and refers to the content.
    world.AddSceneToBuild("Consent",
                          [&content, onConsent = std::move(hooks.onConsent)](Engine::Scene& scene) {
                              BuildConsentScene(scene, content);
                              if (onConsent)
                                  onConsent(scene);
                          });
    world.AddSceneToBuild(
        "Game", [&content, screen, onGame = std::move(hooks.onGame)](Engine::Scene& scene) {
            GameScene game = BuildGameScene(scene, content, screen);
            if (onGame)
                onGame(game);
        });
}

}  // namespace App
