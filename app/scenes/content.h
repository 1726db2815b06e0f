#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/sound/sound_bank.h"
#include "engine/core/data_asset.h"
#include "engine/core/event.h"
#include "engine/core/template.h"
#include "engine/platform/haptics.h"

namespace Engine {
class AudioClip;
class AudioMixerGroup;
}  // namespace Engine

namespace App {

/// What the arena's pooled clones tell the application: they outlive any one scene, so their
/// templates raise these instead of naming scene objects.
struct ArenaEvents {
    /// An enemy was killed.
    Engine::Event onKill;
    /// A money or food pickup reached the player.
    Engine::Event onPickup;
    /// A coin reached the player, at this place in the world.
    Engine::CallbackList<glm::vec3> onCoin;
    /// A kill combo's text appeared.
    Engine::Event onCombo;
};

/// What the scenes are built from and what outlives them: the data assets and the templates.
struct Content {
    /// First, so that it goes last: the sound assets and every source name its clips.
    SoundBank sounds;
    Engine::AssetRegistry assets;
    Engine::TemplateRegistry templates;
    /// The music of the merge phase and of the arena; may be empty (the phase is then silent).
    std::vector<const Engine::AudioClip*> gridTracks, arenaTracks;
    /// The mixer groups "Music" and "Effects", assets of `assets`; null until LoadContent.
    Engine::AudioMixerGroup* musicGroup = nullptr;
    Engine::AudioMixerGroup* effectsGroup = nullptr;
    /// The device that vibrates; empty: the platform's own vibrator.
    std::shared_ptr<Engine::HapticsBackend> haptics;
    ArenaEvents events;
};

/// Loads every data asset of `assetFolder` and of its "levels", "models" and "palettes" folders,
/// makes the sounds, the mixer groups, the templates the scenes clone (their models from the model
/// families) and the enemies' skins, and points every enemy preset at its template; `making` says
/// how the music loops and the effects are made.
void LoadContent(Content& content, const std::filesystem::path& assetFolder,
                 SoundMaking making = SoundMaking::AtOnce);

/// Plays the sound effect asset called `effect` through the audio manager; an effect that is not
/// registered is skipped, so that the game runs before (or without) its sounds.
void PlayEffect(const Content& content, const std::string& effect);
/// The same at `pitch` times its speed, for effects that are played in steps.
void PlayEffect(const Content& content, const std::string& effect, float pitch);

}  // namespace App
