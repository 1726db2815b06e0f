/*
 * Creates the managers that outlive a scene and keeps the player's settings in force.
 * AddPersistentManagers builds them once on a "Managers" object, or returns the kept ones.
 * PersistentSettings is the way in for changes: its setters write a value to the manager that
 * holds it, apply it where it needs applying and save. At creation it puts a VibrationGate before
 * the haptics device, loads the save file and applies what was restored, so its references must be
 * set before OnCreate runs.
 */
#include "app/scenes/managers.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "toolkit/audio/sound_so.h"
#include "toolkit/managers/dont_destroy_instance.h"

namespace App {
namespace {

using Veltro::Audio::AudioManager;
using Veltro::SaveSystem::SaveableEntity;
using Veltro::SaveSystem::SaveSystem;

// Drops every pulse while the player has vibration off; with the manager gone, vibration is on
// again, as it is by default.
class VibrationGate : public Engine::HapticsBackend {
public:
    VibrationGate(std::shared_ptr<Engine::HapticsBackend> device, Engine::Ref<GameManager> game)
        : device_(std::move(device)), game_(std::move(game)) {}

    // The flag is read at each pulse, so turning vibration on or off needs no new gate.
    void Vibrate(const Engine::HapticPulse& pulse) override {
        if (const GameManager* game = game_.TryGet(); game && !game->vibration)
            return;
        device_->Vibrate(pulse);
    }
    bool HasAmplitudeControl() const override { return device_->HasAmplitudeControl(); }

private:
    // Used unchecked: InstallGate fills in the platform's backend when none was given.
    std::shared_ptr<Engine::HapticsBackend> device_;
    Engine::Ref<GameManager> game_;
};

// Compares addresses, so a second managers object brought by a later scene is not taken for the
// kept one.
bool IsKeptInstance(const Engine::SceneObject& object) {
    const DontDestroyInstance* kept = DontDestroyInstance::Instance.TryGet();
    return kept && &kept->Object() == &object;
}

// Searches the children too, since the AudioManager sits on one. Throws rather than returning null
// because Managers holds references, which need an object to bind to.
template <class T>
T& Require(Engine::SceneObject& object) {
    if (T* found = object.GetComponentInChildren<T>(true))
        return *found;
    throw Engine::MissingReferenceError("the kept managers \"" + object.Name() +
                                        "\" lack one of their components");
}

Managers ManagersOf(Engine::SceneObject& root) {
    // Positional: the order must be that of the fields in Managers.
    return {Require<GameManager>(root),        Require<MusicManager>(root),
            Require<AudioManager>(root),       Require<SaveableEntity>(root),
            Require<SaveSystem>(root),         Require<PersistentSettings>(root),
            Require<Game::PlayRecord>(root),   Require<Game::Keepsakes>(root),
            Require<Game::PlayerOptions>(root)};
}

std::optional<Managers> KeptManagers() {
    DontDestroyInstance* kept = DontDestroyInstance::Instance.TryGet();
    // A kept object without PersistentSettings is not this set of managers; the caller then builds
    // a new one.
    if (!kept || !kept->Object().GetComponent<PersistentSettings>())
        return std::nullopt;
    return ManagersOf(kept->Object());
}

MusicManager& AddMusic(Engine::SceneObject& root, Engine::AudioMixerGroup* output) {
    auto& source = root.AddComponent<Engine::AudioSource>();
    source.Output(output);
    source.Loop(true);
    auto& music = root.AddComponent<MusicManager>();
    music.audioSource = source;
    return music;
}

AudioManager& AddEffects(Engine::Scene& scene, Engine::SceneObject& root,
                         const ManagerSetup& setup) {
    // A child of its own, so that the sources it makes sit apart from the music's.
    Engine::SceneObject& object = scene.CreateObject("Sound Effects", &root.GetTransform());
    auto& audio = object.AddComponent<AudioManager>();
    audio.output = setup.effects;
    audio.soundList = setup.sounds;
    return audio;
}

}  // namespace

ManagerSetup SetupFrom(const Content& content) {
    return {content.musicGroup, content.effectsGroup, content.assets.All<Veltro::Audio::Sound_SO>(),
            content.haptics};
}

void PersistentSettings::SoundsOn(bool on) {
    game->sounds = on;
    ApplySounds();
    SaveSettings();
}

void PersistentSettings::MusicOn(bool on) {
    // The manager's flag is the reverse of the switch: on means not muted. Mute reaches the source
    // itself, so ApplySounds is not needed.
    music->Mute(!on);
    SaveSettings();
}

void PersistentSettings::VibrationOn(bool on) {
    game->vibration = on;
    SaveSettings();
}

void PersistentSettings::EffectsVolume(float volume, bool save) {
    // Clamped before it is stored: 1.4 becomes 1. With `save` false the change is heard but not
    // written to disk.
    options->effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplySounds();
    if (save)
        SaveSettings();
}

void PersistentSettings::MusicVolume(float volume, bool save) {
    music->Volume(std::clamp(volume, 0.0f, 1.0f));
    ApplySounds();
    if (save)
        SaveSettings();
}

void PersistentSettings::ReducedMotion(bool on) {
    // Nothing to apply here: the value is only stored for whoever reads it.
    options->reducedMotion = on;
    SaveSettings();
}

void PersistentSettings::SaveSettings() {
    // The setting holds for this run whatever the disk does; a failed save is only logged.
    saveSystem->TrySave("PersistentSettings", "the settings were");
}

void PersistentSettings::Apply() {
    // Restoring the record sets the field only; the source hears of it through Mute.
    music->Mute(music->mute);
    ApplySounds();
}

void PersistentSettings::ApplySounds() {
    // Either group may be null and is then skipped; without options the effects play at full
    // volume.
    if (effects) {
        effects->Mute(!game->sounds);
        effects->Volume(options ? options->effectsVolume : 1.0f);
    }
    // A record from a damaged file may hold any number: the group takes only 0..1.
    if (musicGroup && std::isfinite(music->Volume()))
        musicGroup->Volume(std::clamp(music->Volume(), 0.0f, 1.0f));
}

void PersistentSettings::OnCreate() {
    if (!IsKeptInstance(Object()))
        return;
    // The gate goes in before the load, and Apply runs after it even when loading failed, so that
    // what the managers hold takes effect then too.
    InstallGate();
    try {
        saveSystem->Load();
    } catch (const std::exception& error) {
        // A file that cannot even be opened: play on with what the managers hold.
        Engine::Log::Error(std::string("PersistentSettings: the settings were not loaded: ") +
                           error.what());
    }
    Apply();
}

void PersistentSettings::OnDestroyed() {
    // Only the backend this object put in is taken out. A copy that returned early from OnCreate
    // has no gate, so its end leaves the live one in place.
    if (gate_ && &Engine::Haptics::Backend() == gate_.get())
        Engine::Haptics::SetBackend(device);
    gate_.reset();
}

void PersistentSettings::InstallGate() {
    if (!device)
        device = Engine::Haptics::PlatformBackend();
    gate_ = std::make_shared<VibrationGate>(device, game);
    Engine::Haptics::SetBackend(gate_);
}

Managers AddPersistentManagers(Engine::Scene& scene, const ManagerSetup& setup) {
    // With kept managers `setup` is ignored: the groups, sounds and device of the call that built
    // them stay.
    if (std::optional<Managers> kept = KeptManagers())
        return *kept;
    Engine::SceneObject& root = scene.CreateObject("Managers");
    // On the same object as PersistentSettings, because KeptManagers and IsKeptInstance look for
    // both there.
    root.AddComponent<DontDestroyInstance>();
    auto& game = root.AddComponent<GameManager>();
    MusicManager& music = AddMusic(root, setup.music);
    auto& entity = root.AddComponent<SaveableEntity>();
    entity.id = kManagersEntityId;
    auto& saveSystem = root.AddComponent<SaveSystem>();
    saveSystem.saveableEntity = entity;
    // Before the settings, whose creation loads the file that restores it.
    auto& record = root.AddComponent<Game::PlayRecord>();
    auto& keepsakes = root.AddComponent<Game::Keepsakes>();
    auto& options = root.AddComponent<Game::PlayerOptions>();
    auto& settings = root.AddComponent<PersistentSettings>();
    settings.options = options;
    settings.musicGroup = setup.music;
    settings.game = game;
    settings.music = music;
    settings.saveSystem = saveSystem;
    settings.effects = setup.effects;
    settings.device = setup.haptics;
    AudioManager& audio = AddEffects(scene, root, setup);
    return {game, music, audio, entity, saveSystem, settings, record, keepsakes, options};
}

}  // namespace App
