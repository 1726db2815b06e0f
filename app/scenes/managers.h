#pragma once

#include <memory>
#include <vector>

#include "app/scenes/content.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/platform/haptics.h"
#include "game/flow/keepsakes.h"
#include "game/flow/play_record.h"
#include "game/presentation/player_options.h"
#include "toolkit/audio/audio_manager.h"
#include "toolkit/managers/game_manager.h"
#include "toolkit/music/music_manager.h"
#include "toolkit/save/save_system.h"
#include "toolkit/save/saveable_entity.h"

namespace Engine {
class AudioMixerGroup;
}
namespace Veltro::Audio {
class Sound_SO;
}

namespace App {

/// What the persistent managers are given. Mixer groups and sounds are data assets, owned by
/// the asset registry, so they outlive every scene.
struct ManagerSetup {
    /// The music's output.
    Engine::AudioMixerGroup* music = nullptr;
    /// The sound effects' output; muted while the player has sounds off.
    Engine::AudioMixerGroup* effects = nullptr;
    std::vector<Veltro::Audio::Sound_SO*> sounds;
    /// The device that vibrates (a gamepad's rumble, a test's recorder); empty: the platform's
    /// own vibrator (nothing off Android).
    std::shared_ptr<Engine::HapticsBackend> haptics;
};

/// The setup of the game's own managers: the content's mixer groups, its every sound effect and
/// its haptics device.
ManagerSetup SetupFrom(const Content& content);

/// Makes the player's stored settings count: restores them from "/save.sav" at creation and
/// applies them (music muted, the music's and the effects' volumes on their groups, effects
/// group muted, vibration gate), applies and saves every later change. While it lives, the
/// process's haptics backend is a gate that drops every pulse while vibration is off and passes the
/// others to the device.
class PersistentSettings : public Engine::Component {
public:
    Engine::Ref<GameManager> game;
    Engine::Ref<MusicManager> music;
    Engine::Ref<Veltro::SaveSystem::SaveSystem> saveSystem;
    Engine::Ref<Game::PlayerOptions> options;
    Engine::AudioMixerGroup* effects = nullptr;
    /// The music's output, whose volume is the music's saved one.
    Engine::AudioMixerGroup* musicGroup = nullptr;
    std::shared_ptr<Engine::HapticsBackend> device;

    bool SoundsOn() const { return game->sounds; }
    void SoundsOn(bool on);
    bool MusicOn() const { return !music->Mute(); }
    void MusicOn(bool on);
    bool VibrationOn() const { return game->vibration; }
    void VibrationOn(bool on);
    /// The volumes, 0..1, applied at once; saved only when `save` (a slider's drag saves once,
    /// when it ends).
    float EffectsVolume() const { return options->effectsVolume; }
    void EffectsVolume(float volume, bool save);
    float MusicVolume() const { return music->Volume(); }
    void MusicVolume(float volume, bool save);
    bool ReducedMotion() const { return options->reducedMotion; }
    void ReducedMotion(bool on);

    /// Puts the managers' current settings into effect on the music source and the effects.
    void Apply();

    /// Does nothing on a copy that a later scene brought: the kept managers are the live ones.
    void OnCreate() override;
    /// Hands the haptics back to the device.
    void OnDestroyed() override;

private:
    void ApplySounds();
    void SaveSettings();
    void InstallGate();

    std::shared_ptr<Engine::HapticsBackend> gate_;
};

/// The persistent managers as the scenes and the settings panel use them.
struct Managers {
    GameManager& game;
    MusicManager& music;
    Veltro::Audio::AudioManager& audio;
    Veltro::SaveSystem::SaveableEntity& entity;
    Veltro::SaveSystem::SaveSystem& saveSystem;
    PersistentSettings& settings;
    /// The loop through the levels and its totals.
    Game::PlayRecord& record;
    /// The collection, the hints said and the best loop time, kept across loops.
    Game::Keepsakes& keepsakes;
    /// The effects' volume and reduced motion.
    Game::PlayerOptions& options;
};

/// The id of the managers' entry in "/save.sav". Shipped files depend on it: never change it.
inline constexpr const char* kManagersEntityId = "5b0e8f3c-2a71-4d9e-b6c4-9e13a7d02f58";

/// Adds the managers, kept across scene loads, to `scene`: GameManager, MusicManager (its own
/// looping source routed to `setup.music`), SaveableEntity, SaveSystem and the PlayRecord on one
/// object, the
/// AudioManager (output `setup.effects`) on a child, and PersistentSettings, which loads
/// "/save.sav" at creation. When a previous scene's managers are kept already, adds nothing and
/// returns those, so every scene's builder may call it.
Managers AddPersistentManagers(Engine::Scene& scene, const ManagerSetup& setup);

}  // namespace App
