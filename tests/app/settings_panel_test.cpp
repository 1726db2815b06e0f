/*
 * Drives the settings panel as a player does, with taps fed through the input system, and checks
 * each setting where it acts, on the panel and in the save file read back from disk. Shared keeps
 * what must outlast a start, such as the mixer groups and the haptics recorder, and each Start
 * builds a new world around it. Two Starts in turn over one Shared therefore stand for a restart,
 * with the save file carrying the settings across. A Shared has to outlive its Starts, as their
 * managers are set up with pointers into it.
 */
#include "app/scenes/settings_panel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/scenes/managers.h"
#include "app/scenes/ui_parts.h"
#include "app/version.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/haptics_recorder.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "support/test_world.h"
#include "toolkit/audio/sound_so.h"
#include "toolkit/managers/dont_destroy_instance.h"
#include "toolkit/save/atomic_file.h"
#include "toolkit/save/nrbf/dictionary.h"
#include "toolkit/save/nrbf/reader.h"
#include "toolkit/save/nrbf/record.h"
#include "toolkit/utility/vibrator.h"

namespace App {
namespace {

namespace Nrbf = Veltro::SaveSystem::Nrbf;
using TestSupport::TestWorld;
using Veltro::SaveSystem::SaveSystem;

// At 1000 samples a second on one channel, one sample lasts a millisecond, so the sample count is
// the length: 300 gives 0.3 s of silence.
Engine::AudioClip MakeClip(int milliseconds) {
    Engine::AudioClip clip;
    clip.SetSamples(1000, 1, std::vector<std::int16_t>(static_cast<std::size_t>(milliseconds)));
    return clip;
}

// What outlives every start of the game, as the asset registry and the device do.
struct Shared {
    Engine::AudioClip effectClip = MakeClip(300);
    Engine::AudioClip song = MakeClip(4000);
    Engine::AudioMixerGroup music;
    Engine::AudioMixerGroup effects;
    Veltro::Audio::Sound_SO pop;
    // Handed to the managers of every Start, so the pulses of successive starts gather in one
    // recorder.
    std::shared_ptr<Engine::HapticsRecorder> phone = Engine::HapticsRecorder::Install();

    // The asset points at a member of this same object, so a Shared has to stay where it was
    // built.
    Shared() { pop.sound.clip = &effectClip; }
};

// One start of the game: a scene with the persistent managers and the settings panel on a
// 1080 x 1920 screen, with input and the interface as the game has them.
class Start {
public:
    // The constructor returns with the scene loaded and one frame run, so tests can use `managers`
    // and `panel` at once. The scene builder captures `this` and `shared` by reference, so a Start
    // must not be moved and must not outlive its Shared.
    explicit Start(Shared& shared)
        : input(world.AddSystem<Engine::Input>()), ui(world.AddSystem<Engine::UiSystem>()) {
        ui.ScreenSize({1080, 1920});
        // Runs on every load of the scene, not just the first; emplace then replaces the handles
        // of the load before.
        world.AddSceneToBuild("Game", [this, &shared](Engine::Scene& scene) {
            const ManagerSetup setup{&shared.music, &shared.effects, {&shared.pop}, shared.phone};
            managers.emplace(AddPersistentManagers(scene, setup));
            Engine::SceneObject& canvas = Ui::AddCanvas(scene, "Canvas");
            panel.emplace(AddSettingsPanel(scene, canvas, *managers));
        });
        world.LoadScene(0);
        Step();
    }

    void Step() { world.Tick(TestWorld::kFrame); }
    // A tap by object name: lay out, find the object, click the centre of its rectangle, run one
    // frame. An unknown name throws, so a renamed object fails the test with its name instead of a
    // null access.
    void Tap(const std::string& name) {
        ui.RaycastAll(glm::vec2(0.0f));  // lays the interface out
        Engine::SceneObject* object = world.ActiveScene().Find(name);
        if (!object)
            throw std::out_of_range("no object named " + name);
        Engine::InputState state;
        state.pointer.position = object->GetComponent<Engine::UiRect>()->WorldRect().Center();
        // Press and release go into the same input state, so the whole click falls within the
        // single frame stepped below.
        state.pointer.buttons[0].Press();
        state.pointer.buttons[0].Release();
        input.Feed(state);
        Step();
    }
    void OpenPanel() { Tap("Settings Button"); }

    // Declared first because members are initialised in this order and both references below are
    // taken from the world. It is also destroyed last, after the handles to its objects.
    Engine::World world;
    Engine::Input& input;
    Engine::UiSystem& ui;
    // Empty until the scene builder has run, which is why these are optionals.
    std::optional<Managers> managers;
    std::optional<SettingsPanel> panel;
};

// The record under `key` of the managers' entry in "/save.sav", as a later start reads it.
template <class Record>
Record Saved(const std::string& key) {
    // The save is a dictionary of dictionaries: entity id on the outside, then the manager's name,
    // then its record. A missing entry throws, so a setting that was never written cannot pass for
    // one saved with its default.
    const std::string bytes = Veltro::SaveSystem::ReadWholeFile(SaveSystem::SavePath());
    for (const auto& [id, state] : Nrbf::ReadDictionary(Nrbf::ReadStream(bytes))) {
        if (id != kManagersEntityId)
            continue;
        for (const auto& [name, record] : Nrbf::ReadDictionary(state)) {
            if (name == key)
                return Nrbf::Decode<Record>(record);
        }
    }
    throw std::runtime_error("no saved " + key);
}

bool SavedSounds() {
    return Saved<GameManager::SaveData>("GameManager").sounds;
}
bool SavedVibration() {
    return Saved<GameManager::SaveData>("GameManager").vibration;
}
// The music record stores `mute`, the opposite sense of the other two, so it is turned over here:
// true means on in all three helpers.
bool SavedMusicOn() {
    return !Saved<MusicManager::SaveData>("MusicManager").mute;
}

class SettingsTest : public ::testing::Test {
protected:
    // Each Start brings a world of its own, so the one that comes with the TestWorld is ended
    // first.
    SettingsTest() { t.EndWorld(); }
    // Declared before `shared`, so it is set up before the recorder is installed and torn down
    // after it.
    TestWorld t;  // the data folder, the process state and the log
    Shared shared;
};

TEST_F(SettingsTest, TheCogOpensThePanelOnTheSettingsTabWithEverythingOn) {
    Start start(shared);
    EXPECT_FALSE(start.panel->panel.ActiveSelf());
    start.OpenPanel();
    ASSERT_TRUE(start.panel->panel.ActiveInHierarchy());
    EXPECT_TRUE(start.world.ActiveScene().Find("Settings Page")->ActiveSelf());
    EXPECT_FALSE(start.world.ActiveScene().Find("About Page")->ActiveSelf());
    for (SettingToggle* toggle :
         {&start.panel->sound, &start.panel->music, &start.panel->vibration}) {
        EXPECT_EQ(toggle->state->text, "On");
        EXPECT_EQ(toggle->box->sprite, Ui::CheckedBoxSprite());
    }
    EXPECT_FALSE(std::filesystem::exists(SaveSystem::SavePath())) << "nothing changed yet";
}

TEST_F(SettingsTest, TheAboutTabShowsTheGameAndTheCloseButtonHidesThePanel) {
    Start start(shared);
    start.OpenPanel();
    start.Tap("About Tab");
    Engine::SceneObject& about = *start.world.ActiveScene().Find("About Page");
    EXPECT_TRUE(about.ActiveSelf());
    EXPECT_FALSE(start.world.ActiveScene().Find("Settings Page")->ActiveSelf());
    const std::string& text =
        start.world.ActiveScene().Find("About Text")->GetComponent<Engine::UiText>()->text;
    EXPECT_NE(text.find("Munchfire"), std::string::npos);
    // The version is joined to the text by literal concatenation, so MUNCHFIRE_VERSION has to be a
    // string literal.
    EXPECT_NE(text.find("Version " MUNCHFIRE_VERSION), std::string::npos);

    start.Tap("Settings Close");
    EXPECT_FALSE(start.panel->panel.ActiveSelf());
    start.OpenPanel();
    EXPECT_TRUE(start.panel->panel.ActiveSelf());
}

// `live` needs a running start, while `saved` takes none because it reads the disk. `row` is both
// the start of the toggle's object name and the suffix of the test's name, so it must be unique
// and hold only characters gtest accepts there.
struct ToggleCase {
    const char* row;
    std::function<bool(Start&)> live;
    std::function<bool()> saved;
};

class SettingsToggleTest : public SettingsTest, public ::testing::WithParamInterface<ToggleCase> {};

// Two taps cover both directions: from the default On to Off, then back. The save is read after
// each, so it has to be written by the tap itself and not when the game ends.
TEST_P(SettingsToggleTest, EachTapTurnsTheSettingOverAndSavesIt) {
    const ToggleCase& c = GetParam();
    Start start(shared);
    start.OpenPanel();
    const std::string row = std::string(c.row) + " Toggle";
    auto& toggle = *start.world.ActiveScene().Find(row)->GetComponent<SettingToggle>();

    start.Tap(row);
    EXPECT_FALSE(c.live(start));
    EXPECT_FALSE(c.saved());
    EXPECT_EQ(toggle.state->text, "Off");
    EXPECT_EQ(toggle.box->sprite, Ui::UncheckedBoxSprite());

    start.Tap(row);
    EXPECT_TRUE(c.live(start));
    EXPECT_TRUE(c.saved());
    EXPECT_EQ(toggle.state->text, "On");
}

// Sound and music are checked twice over, in the manager's own state and in the group or source
// that carries the audio, so a flag that changes without silencing anything fails.
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsToggleTest,
    ::testing::Values(ToggleCase{"Sound",
                                 [](Start& s) {
                                     return s.managers->game.sounds &&
                                            !s.managers->settings.effects->Mute();
                                 },
                                 SavedSounds},
                      ToggleCase{"Music",
                                 [](Start& s) {
                                     return !s.managers->music.Mute() &&
                                            !s.managers->music.audioSource->Mute();
                                 },
                                 SavedMusicOn},
                      ToggleCase{"Vibration", [](Start& s) { return s.managers->game.vibration; },
                                 SavedVibration}),
    [](const auto& info) { return std::string(info.param.row); });

TEST_F(SettingsTest, ARestartRestoresTheSettingsAndHonoursThem) {
    {
        // The inner scope ends this start before the second begins, so both never run at once.
        Start first(shared);
        first.OpenPanel();
        first.Tap("Sound Toggle");
        first.Tap("Music Toggle");
        first.Tap("Vibration Toggle");
    }
    // The group lives in Shared and is still muted by the first start. Left so, the mute check
    // further down would pass even if nothing were restored.
    shared.effects.Mute(false);  // as a fresh process would have it
    Start second(shared);
    Managers& managers = *second.managers;
    EXPECT_FALSE(managers.game.sounds);
    EXPECT_FALSE(managers.game.vibration);
    EXPECT_TRUE(managers.music.Mute());

    managers.music.NextClip(&shared.song);
    // The song lasts 4 s, so after this one-second tick the zero gain cannot come from its having
    // ended.
    second.world.Tick(1.0f);
    EXPECT_EQ(managers.music.audioSource->Clip(), &shared.song);
    EXPECT_EQ(managers.music.audioSource->EffectiveGain(), 0.0f) << "a muted player hears no music";

    EXPECT_TRUE(shared.effects.Mute());
    Veltro::Audio::AudioManager::Play(shared.pop);
    // A muted effect still gets its source and plays at zero gain; it is not skipped.
    ASSERT_TRUE(shared.pop.sound.source);
    EXPECT_EQ(shared.pop.sound.source->EffectiveGain(), 0.0f);

    Veltro::Utility::Vibrator::Vibrate(75);
    EXPECT_TRUE(shared.phone->Pulses().empty());

    second.OpenPanel();
    EXPECT_EQ(second.panel->vibration.state->text, "Off");
    second.Tap("Vibration Toggle");
    Veltro::Utility::Vibrator::Vibrate(75);
    // Exactly one pulse: the call made while vibration was off is not kept and sent later, and the
    // tap on the toggle adds none.
    EXPECT_EQ(shared.phone->Lengths(), std::vector<std::int64_t>{75});
}

TEST_F(SettingsTest, VibrationReachesTheDeviceByDefault) {
    Start start(shared);
    Veltro::Utility::Vibrator::Vibrate(75);
    EXPECT_EQ(shared.phone->Lengths(), std::vector<std::int64_t>{75});
}

TEST_F(SettingsTest, ADamagedSaveStartsWithDefaultsAndIsReplacedOnTheNextChange) {
    // An ofstream does not create missing folders; without this the write would fail silently and
    // the start would find no save at all.
    std::filesystem::create_directories(t.DataFolder());
    {
        // The stream closes with its scope, so the bytes are on disk before the start reads them.
        std::ofstream damaged(SaveSystem::SavePath(), std::ios::binary);
        damaged << "not a save file";
    }
    Start start(shared);
    EXPECT_TRUE(t.log.Contains(Engine::LogLevel::Error, "SaveSystem"));
    EXPECT_TRUE(start.managers->game.sounds);
    EXPECT_FALSE(start.managers->music.audioSource->Mute());
    EXPECT_FALSE(shared.effects.Mute());

    start.OpenPanel();
    start.Tap("Sound Toggle");
    EXPECT_FALSE(SavedSounds());
    // The one change writes the untouched settings too, here with their defaults, while the
    // unreadable file is kept under the damaged suffix.
    EXPECT_TRUE(SavedVibration());
    EXPECT_TRUE(
        std::filesystem::exists(SaveSystem::SavePath() + std::string(SaveSystem::DAMAGED_SUFFIX)));
}

TEST_F(SettingsTest, AnotherLoadKeepsTheSameManagersAndTheirSettings) {
    Start start(shared);
    start.OpenPanel();
    start.Tap("Music Toggle");
    // The address is kept to prove identity: after the reload it must be the same object, not an
    // equal one.
    GameManager* game = &start.managers->game;
    start.world.LoadScene(0);
    start.Step();
    start.Step();
    EXPECT_EQ(&start.managers->game, game) << "the builder handed back the kept managers";
    EXPECT_EQ(GameManager::Instance.TryGet(), game);
    EXPECT_EQ(&DontDestroyInstance::Instance->Object(), &game->Object());
    EXPECT_TRUE(start.managers->music.Mute());
    // The reload built a new panel, so this tap shows that its toggle is wired to the kept
    // managers.
    start.OpenPanel();
    start.Tap("Music Toggle");
    EXPECT_FALSE(start.managers->music.Mute());
    EXPECT_TRUE(SavedMusicOn());
}

}  // namespace
}  // namespace App
