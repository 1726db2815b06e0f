#pragma once

#include "engine/core/data_asset.h"
#include "engine/core/template.h"

namespace App {

/// Levels per kind of merge item.
inline constexpr int kItemLevels = 10;

/// Adds the merge items' templates, "Food" and "Drink": a SlotItem on the root and one visual per
/// level, the model of that level from the "FoodModels" and "DrinkModels" families of `assets`,
/// with a row of pips that tells its level. Throws Engine::AssetError when a family is missing
/// or holds another number of models than there are levels.
void AddItemTemplates(Engine::TemplateRegistry& templates, const Engine::AssetRegistry& assets);

}  // namespace App
