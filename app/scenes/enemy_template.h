#pragma once

#include "app/scenes/content.h"

namespace App {

/// Adds the "Enemy" template: a physics character driven by an InputAI, whose skinned body
/// swells with damage and wears its preset's skin, with idle and shambling animations and food
/// props it carries off after biting the player.
void AddEnemyTemplate(Content& content);

}  // namespace App
