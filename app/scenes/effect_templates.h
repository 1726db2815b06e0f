#pragma once

#include <glm/vec3.hpp>

#include "app/scenes/content.h"

namespace App {

/// Template names of the arena's pooled effects and rewards.
inline constexpr const char* kBulletTemplate = "Bullet";
inline constexpr const char* kPuffTemplate = "Puff";
inline constexpr const char* kMoneyTemplate = "MoneyPickup";
inline constexpr const char* kFoodPickupTemplate = "FoodPickup";
inline constexpr const char* kComboTemplate = "ComboText";
/// Where the combo text starts from the chef: at his height and to his right as the arena camera
/// sees him (world +x), clear of his shoulder.
inline constexpr glm::vec3 kComboBeside{1.3f, 1.6f, 0.0f};

/// Adds the bullet (with its muzzle flash and impact), the puff left by a vanished enemy, the
/// money and food pickups with their collect sparkles, and the floating combo text.
void AddEffectTemplates(Content& content);

}  // namespace App
