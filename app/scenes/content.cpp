#include "app/scenes/content.h"

#include "app/scenes/item_templates.h"
#include "game/levels/enemy_preset.h"
#include "game/levels/level_settings.h"
#include "game/stats/player_stats.h"

namespace App {

void LoadContent(Content& content, const std::filesystem::path& assetFolder) {
    content.assets.RegisterKind<Game::PlayerStats>("PlayerStats");
    content.assets.RegisterKind<Game::EnemyPreset>("EnemyPreset");
    content.assets.RegisterKind<Game::LevelSettings>("LevelSettings");
    // The level assets name the player's stats, so they come after the main folder.
    content.assets.LoadFolder(assetFolder);
    content.assets.LoadFolder(assetFolder / "levels");
    AddItemTemplates(content.templates);
}

}  // namespace App
