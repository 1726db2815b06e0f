#pragma once

#include "engine/core/template.h"

namespace App {

/// Levels per kind of merge item.
inline constexpr int kItemLevels = 10;

/// Adds the merge items' templates, "Food" and "Drink": a SlotItem on the root and one visual per
/// level, each a different shape and colour with a ring of pips that tells its level.
void AddItemTemplates(Engine::TemplateRegistry& templates);

}  // namespace App
