#pragma once

#include <filesystem>

#include "engine/core/data_asset.h"
#include "engine/core/template.h"

namespace App {

/// What the scenes are built from and what outlives them: the data assets and the templates.
struct Content {
    Engine::AssetRegistry assets;
    Engine::TemplateRegistry templates;
};

/// Loads every data asset of `assetFolder` and makes the templates the scenes clone.
void LoadContent(Content& content, const std::filesystem::path& assetFolder);

}  // namespace App
