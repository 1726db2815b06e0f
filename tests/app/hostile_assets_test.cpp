#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/scenes/content.h"
#include "engine/core/data_asset.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One asset file of the shipped folder changed as a careless or hostile author might.
struct HostileAsset {
    const char* file;
    std::function<void(json&)> change;
    /// What the refusal must name besides the file: the field, or the name that is missing.
    const char* named;
};

json Read(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

void Write(const fs::path& file, const json& document) {
    std::ofstream(file) << document.dump(2);
}

// The message LoadContent refuses the assets with after `asset`'s change; empty when it loads.
std::string Refusal(const HostileAsset& asset) {
    TempFolder copy;
    const fs::path folder = copy.Path() / "assets";
    fs::copy(fs::path(MUNCHFIRE_SOURCE_DIR) / "assets", folder, fs::copy_options::recursive);
    const fs::path file = folder / asset.file;
    if (asset.change) {
        json document = Read(file);
        asset.change(document);
        Write(file, document);
    } else {
        fs::remove(file);
    }
    try {
        App::Content content;
        App::LoadContent(content, folder, App::SoundMaking::Silent);
        return {};
    } catch (const Engine::AssetError& error) {
        return error.what();
    }
}

// Each of these ran silently with an absurd value, or was refused without saying which file to
// mend; now every one stops the start with the file and the field or name at fault.
TEST(HostileAssets, AreRefusedNamingTheFileAndTheField) {
    const json far = 1e30;
    const std::vector<HostileAsset> cases = {
        {"player_stats.json", [](json& d) { d["version"] = 99999999999; }, "\"version\""},
        {"levels/level_settings.json", [&](json& d) { d["loopHpRaise"] = far; }, "loopHpRaise"},
        {"levels/enemy_zombie.json", [](json& d) { d["drop"] = 2147483647; }, "\"drop\""},
        {"levels/enemy_zombie.json", [](json& d) { d["index"] = -1; }, "\"index\""},
        {"levels/enemy_zombie.json", [&](json& d) { d["color"][0] = far; }, "\"color\""},
        {"levels/enemy_zombie.json", [&](json& d) { d["accentColor"][2] = -1e30; },
         "\"accentColor\""},
        {"palettes/palette_grass.json", [&](json& d) { d["list"][0][1] = -1e30; }, "\"list\""},
        {"palettes/palette_grass.json", [](json& d) { d["list"] = json::array(); }, "\"list\""},
        {"palettes/palette_grass.json", [](json& d) { d["paletteCount"] = -3; }, "paletteCount"},
        {"palettes/material_hedge.json", [&](json& d) { d["floats"]["_Top"] = far; }, "_Top"},
        {"levels/enemy_zombie.json", [](json& d) { d["template"] = "Nobody"; }, "Nobody"},
        {"levels/level_settings.json",
         [](json& d) { d["levelList"][0]["presetList"][0] = "EnemyNobody"; }, "EnemyNobody"},
        {"levels/level_settings.json", [](json& d) { d["stats"] = "Nobody"; }, "Nobody"},
        {"levels/enemy_zombie.json", [](json& d) { d["name"] = "EnemyBrute"; }, "two assets"},
        {"levels/enemy_zombie.json", [](json& d) { d["texture"] = "zombie_brown"; },
         "\"texture\" \"zombie_brown\""},
        {"player_stats.json", nullptr, "PlayerStats"},
    };
    for (const HostileAsset& asset : cases) {
        const std::string refusal = Refusal(asset);
        // A missing file is named by the one that needs it.
        const std::string file = asset.change ? fs::path(asset.file).filename().string()
                                              : std::string("level_settings.json");
        EXPECT_NE(refusal.find(file), std::string::npos) << asset.file << ": " << refusal;
        EXPECT_NE(refusal.find(asset.named), std::string::npos) << asset.file << ": " << refusal;
    }
}

// The bounds leave room for any tuning: values far beyond today's still load.
TEST(HostileAssets, GenerousButSaneValuesStillLoad) {
    const std::vector<HostileAsset> cases = {
        {"levels/level_settings.json", [](json& d) { d["loopHpRaise"] = 4.0; }, ""},
        {"levels/enemy_zombie.json", [](json& d) { d["drop"] = 250000; }, ""},
        {"levels/enemy_zombie.json",
         [](json& d) {
             d["color"] = {0, 1, 0.5, 1};
         },
         ""},
        {"player_stats.json", [](json& d) { d["startScore"] = 5000000; }, ""},
        {"palettes/material_hedge.json", [](json& d) { d["floats"]["_Top"] = -3.5; }, ""},
    };
    for (const HostileAsset& asset : cases)
        EXPECT_EQ(Refusal(asset), "") << asset.file;
}

}  // namespace
