#include "app/scenes/content.h"

#include "app/scenes/effect_templates.h"
#include "app/scenes/enemy_template.h"
#include "app/scenes/item_templates.h"
#include "game/enemies/enemy_skins.h"
#include "game/levels/enemy_preset.h"
#include "game/levels/level_settings.h"
#include "game/stats/player_stats.h"
#include "toolkit/audio/audio_manager.h"
#include "toolkit/audio/sound_so.h"

namespace App {

void LoadContent(Content& content, const std::filesystem::path& assetFolder) {
    content.assets.RegisterKind<Game::PlayerStats>("PlayerStats");
    content.assets.RegisterKind<Game::EnemyPreset>("EnemyPreset");
    content.assets.RegisterKind<Game::LevelSettings>("LevelSettings");
    // The level assets name the player's stats, so they come after the main folder.
    content.assets.LoadFolder(assetFolder);
    content.assets.LoadFolder(assetFolder / "levels");
    AddItemTemplates(content.templates);
    AddEffectTemplates(content);
    AddEnemyTemplate(content);
    for (Game::EnemyPreset* preset : content.assets.All<Game::EnemyPreset>()) {
        preset->ResolveTemplate(content.templates);
        Game::EnemySkins::Generate(*preset);
    }
}

void PlayEffect(const Content& content, const std::string& effect) {
    if (auto* sound = content.assets.Find<Veltro::Audio::Sound_SO>(effect))
        Veltro::Audio::AudioManager::Play(*sound);
}

}  // namespace App
