#include "app/scenes/content.h"

#include <map>
#include <string>

#include "app/scenes/effect_templates.h"
#include "app/scenes/enemy_template.h"
#include "app/scenes/item_templates.h"
#include "app/scenes/model_family.h"
#include "engine/audio/audio_mixer_group.h"
#include "game/enemies/enemy_skins.h"
#include "game/grid/item_names.h"
#include "game/levels/enemy_preset.h"
#include "game/levels/level_settings.h"
#include "game/stats/player_stats.h"
#include "toolkit/audio/audio_manager.h"
#include "toolkit/audio/sound_so.h"
#include "toolkit/palette_assets/palette_kinds.h"

namespace App {
namespace {

void LoadAssets(Engine::AssetRegistry& assets, const std::filesystem::path& assetFolder) {
    assets.RegisterKind<Game::PlayerStats>("PlayerStats");
    assets.RegisterKind<Game::EnemyPreset>("EnemyPreset");
    assets.RegisterKind<Game::LevelSettings>("LevelSettings");
    assets.RegisterKind<Game::ItemNames>("ItemNames");
    assets.RegisterKind<ModelFamily>("ModelFamily");
    Veltro::PaletteAssets::RegisterPaletteKinds(assets);
    // The level assets name the player's stats, so they come after the main folder.
    assets.LoadFolder(assetFolder);
    assets.LoadFolder(assetFolder / "levels");
    assets.LoadFolder(assetFolder / "models");
    // A folder of assets without palettes keeps the scene's own colours.
    if (std::filesystem::is_directory(assetFolder / "palettes"))
        assets.LoadFolder(assetFolder / "palettes");
}

void MakeSounds(Content& content, SoundMaking making) {
    MakeSoundBank(content.sounds, content.assets, making);
    // The game plays its clips on one device and never reads their samples again: a device
    // that holds its own copy lets the clip's go (the music loops are most of the memory).
    for (const auto& clip : content.sounds.clips)
        clip->SetReleaseAfterUpload(true);
    content.gridTracks = content.sounds.gridTracks;
    content.arenaTracks = content.sounds.arenaTracks;
    content.musicGroup = &content.assets.Add<Engine::AudioMixerGroup>("Music");
    content.effectsGroup = &content.assets.Add<Engine::AudioMixerGroup>("Effects");
}

// Each preset's skin is painted in its own colours under its `texture` name: a second preset of
// the same name would repaint the first one's enemies.
void RefuseSharedSkin(const Game::EnemyPreset& preset,
                      std::map<std::string, const Game::EnemyPreset*>& skins) {
    if (preset.texture.empty())
        return;
    const auto [first, added] = skins.emplace(preset.texture, &preset);
    if (!added) {
        throw Engine::AssetError(preset.origin + ": enemy preset \"" + preset.name +
                                 "\": \"texture\" \"" + preset.texture +
                                 "\" is already the skin of \"" + first->second->name + "\"");
    }
}

// The names must follow the models: a level without a name would show as a blank card.
void CheckItemNames(const Game::ItemNames& names) {
    if (names.Levels() != kItemLevels)
        throw Engine::AssetError("item names \"" + names.name +
                                 "\": " + std::to_string(names.Levels()) +
                                 " levels named, the items have " + std::to_string(kItemLevels));
}

}  // namespace

void LoadContent(Content& content, const std::filesystem::path& assetFolder, SoundMaking making) {
    LoadAssets(content.assets, assetFolder);
    MakeSounds(content, making);
    AddItemTemplates(content.templates, content.assets);
    CheckItemNames(content.assets.Get<Game::ItemNames>("ItemNames"));
    AddEffectTemplates(content);
    AddEnemyTemplate(content);
    std::map<std::string, const Game::EnemyPreset*> skins;
    for (Game::EnemyPreset* preset : content.assets.All<Game::EnemyPreset>()) {
        Engine::AssetRegistry::NamingItsFile(*preset,
                                             [&] { preset->ResolveTemplate(content.templates); });
        RefuseSharedSkin(*preset, skins);
        Game::EnemySkins::Generate(*preset);
    }
}

void PlayEffect(const Content& content, const std::string& effect, float pitch) {
    if (auto* sound = content.assets.Find<Veltro::Audio::Sound_SO>(effect)) {
        sound->pitch = pitch;
        Veltro::Audio::AudioManager::Play(*sound);
    }
}

void PlayEffect(const Content& content, const std::string& effect) {
    if (auto* sound = content.assets.Find<Veltro::Audio::Sound_SO>(effect))
        Veltro::Audio::AudioManager::Play(*sound);
}

}  // namespace App
