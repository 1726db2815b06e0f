#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/data_asset.h"

/// The level scenes' names in play order, authored once and shared by every LevelManager.
class LevelList : public Engine::DataAsset {
public:
    std::vector<std::string> list;

    /// Reads "list", an array of scene names. Throws Engine::AssetError for anything else.
    void LoadFields(const nlohmann::json& fields) override;
};

/// Where a LevelManager takes its scene names from; set in the editor inside the manager.
struct GameLevels {
    /// Owned by the asset registry, which outlives every scene.
    LevelList* list = nullptr;
};
