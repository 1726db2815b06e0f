#pragma once

#include "app/scenes/content.h"
#include "engine/core/scene.h"

namespace App {

/// Build index of the consent scene; the game scene follows it at index 1.
inline constexpr int kConsentSceneIndex = 0;

/// The data-privacy dialog shown before the game: a short text, a check box the player taps to
/// accept and an OK button usable only once it is ticked. Confirming saves the choice under
/// "GDPR" and loads build index 1; once confirmed, every later start goes straight on to it.
/// Also makes the persistent managers, which the game scene then takes over. A builder for the
/// world's build list, at kConsentSceneIndex.
void BuildConsentScene(Engine::Scene& scene, Content& content);

}  // namespace App
