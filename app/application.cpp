#include "app/application.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <ostream>

#include "engine/core/data_asset.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "game/levels/enemy_preset.h"
#include "game/levels/level_settings.h"
#include "game/stats/player_stats.h"

namespace App {
namespace {

constexpr const char* kApplicationName = "munchfire";
constexpr double kDefaultFrame = 1.0 / 60.0;

std::filesystem::path AssetFolder(const Options& options) {
    if (!options.assetDir.empty())
        return options.assetDir;
    return MUNCHFIRE_ASSET_DIR;
}

std::filesystem::path DataFolder(const Options& options) {
    if (!options.dataDir.empty())
        return options.dataDir;
    return Engine::Paths::DefaultUserDataFolder(kApplicationName);
}

void RegisterAssetKinds(Engine::AssetRegistry& assets) {
    assets.RegisterKind<Game::PlayerStats>("PlayerStats");
    assets.RegisterKind<Game::EnemyPreset>("EnemyPreset");
    assets.RegisterKind<Game::LevelSettings>("LevelSettings");
}

// The level assets name the player's stats, so they come after the main folder.
void LoadAssets(Engine::AssetRegistry& assets, const std::filesystem::path& folder) {
    assets.LoadFolder(folder);
    assets.LoadFolder(folder / "levels");
}

}  // namespace

int RunApplication(const Options& options, std::ostream& summary) {
    const auto started = std::chrono::steady_clock::now();
    const std::filesystem::path dataFolder = DataFolder(options);
    std::filesystem::create_directories(dataFolder);
    Engine::Paths::SetPersistentDataPath(dataFolder);

    Engine::AssetRegistry assets;
    RegisterAssetKinds(assets);
    LoadAssets(assets, AssetFolder(options));
    Game::PlayerStats& stats = assets.Get<Game::PlayerStats>("PlayerStats");
    Game::LevelSettings& levels = assets.Get<Game::LevelSettings>("LevelSettings");

    if (!options.headless) {
        Engine::Log::Warning("this build has no window yet; running headless");
    }
    Engine::World world(options.seed);
    world.StartScene(world.CreateScene("Game"));
    stats.Load();
    levels.Load();

    const double frame = options.fixedDt.value_or(kDefaultFrame);
    const std::int64_t frames = options.frames.value_or(600);
    for (std::int64_t i = 0; i < frames; ++i)
        world.Tick(static_cast<float>(frame));

    summary << "frames=" << frames << " level=" << levels.level << " money=" << stats.score << '\n';
    const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
    std::cerr << "ran " << frames << " frames in " << elapsed.count() << " s\n";
    return 0;
}

}  // namespace App
