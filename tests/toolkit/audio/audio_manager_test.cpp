/*
 * Drives one sound asset through the manager's static play and stop calls in a headless world and
 * reads the results back from the audio source the asset ends up pointing at. The fixture puts a
 * manager on a scene object and wires in a mixer group and a half-second clip; the first play adds
 * a source to that object and later plays go through the same one. World steps advance playback
 * and carry out deferred destruction, so tests that destroy something step before looking. The
 * closing asset tests use no manager and check loading from JSON and the default values.
 */
#include "toolkit/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "engine/core/data_asset.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "support/test_world.h"
#include "toolkit/audio/sound_emitter.h"
#include "toolkit/audio/sound_so.h"

namespace {

using Veltro::Audio::AudioManager;
using Veltro::Audio::Sound_SO;
using Veltro::Audio::SoundEmitter;

// At 1000 Hz mono one sample lasts one millisecond, so MakeClip(500) holds 500 zero samples, half
// a second of silence.
Engine::AudioClip MakeClip(int milliseconds) {
    Engine::AudioClip clip;
    clip.SetSamples(1000, 1, std::vector<std::int16_t>(static_cast<std::size_t>(milliseconds)));
    return clip;
}

struct AudioManagerTest : testing::Test {
    // Assets outlive the world, as in the game: the manager still reads its effects when the
    // world ends.
    Engine::AudioClip clip = MakeClip(500);
    Engine::AudioMixerGroup effects;
    Sound_SO snd;
    TestSupport::TestWorld world;
    // Member initialisers run in declaration order: the world must exist before this object, and
    // this object before the manager added to it.
    Engine::SceneObject* managerObject = &world.Create("Audio");
    AudioManager* manager = &AddManager(*managerObject);

    AudioManagerTest() {
        snd.sound.clip = &clip;
        snd.sound.volume = 0.7f;
    }

    // The group is set after AddComponent returns, so it is in place for plays but not during the
    // manager's creation step.
    AudioManager& AddManager(Engine::SceneObject& object) {
        auto& added = object.AddComponent<AudioManager>();
        added.output = &effects;
        return added;
    }
    std::size_t SourcesOn(const Engine::SceneObject& object) const {
        return object.GetComponents<Engine::AudioSource>().size();
    }
};

TEST_F(AudioManagerTest, TheFirstPlayMakesOneSourceAndLaterPlaysReuseIt) {
    AudioManager::Play(snd);
    // A fatal check, because the next line dereferences the source that this play should have
    // made.
    ASSERT_EQ(SourcesOn(*managerObject), 1u);
    const Engine::AudioSource& source = *snd.sound.source;
    EXPECT_EQ(source.Clip(), &clip);
    EXPECT_FLOAT_EQ(source.Volume(), 0.7f);
    EXPECT_EQ(source.Output(), &effects);
    EXPECT_TRUE(source.IsPlaying());
    // A manager that added a source per play would end with 11 here, and one that listed the
    // effect again would break the list comparison.
    for (int i = 0; i < 10; ++i)
        AudioManager::Play(snd);
    EXPECT_EQ(SourcesOn(*managerObject), 1u);
    EXPECT_EQ(manager->soundList, std::vector<Sound_SO*>{&snd});
}

TEST_F(AudioManagerTest, PlayingASoundingEffectRestartsItInsteadOfLayering) {
    AudioManager::Play(snd);
    // About 0.3 s into a 0.5 s clip the effect is still sounding, so a time of exactly 0 after the
    // second play can only come from a restart.
    world.StepSeconds(0.3f);
    AudioManager::Play(snd);
    EXPECT_TRUE(snd.sound.source->IsPlaying());
    EXPECT_EQ(snd.sound.source->Time(), 0.0f);
}

TEST_F(AudioManagerTest, EveryPlayShiftsThePitchWithinRandPitch) {
    struct Case {
        float pitch;
        float randPitch;
    };
    // The allowed pitches are 0.8 to 1.2, exactly 1.5, and 0.85 to 0.95; the 1e-6 margin below
    // absorbs float rounding at the ends.
    for (const Case c : {Case{1.0f, 0.2f}, Case{1.5f, 0.0f}, Case{0.9f, 0.05f}}) {
        snd.pitch = c.pitch;
        snd.randPitch = c.randPitch;
        bool varied = false;
        for (int i = 0; i < 50; ++i) {
            AudioManager::Play(snd);
            const float heard = snd.sound.source->Pitch();
            EXPECT_GE(heard, c.pitch - c.randPitch - 1e-6f);
            EXPECT_LE(heard, c.pitch + c.randPitch + 1e-6f);
            // PitchOffset() holds the shift of the latest play, so it has to be read before the
            // next one.
            EXPECT_FLOAT_EQ(heard, c.pitch + snd.PitchOffset());
            varied = varied || heard != c.pitch;
        }
        // A single draw may land on no shift at all, so variation is judged over the fifty plays
        // together.
        EXPECT_EQ(varied, c.randPitch > 0.0f) << c.pitch << " +- " << c.randPitch;
    }
}

// The world's chance also decides the play: an effect of fixed pitch leaves it as it was, so
// that sounds added to a game do not change how a seeded run of it goes.
TEST_F(AudioManagerTest, AnEffectOfFixedPitchDrawsNoChance) {
    snd.randPitch = 0.0f;
    AudioManager::Play(snd);  // the effect has its source from here on
    Engine::Random& chance = snd.sound.source->World().Random();
    // A copy of the generator's state, while `chance` refers to the live one: their next values
    // agree if the play in between drew nothing.
    Engine::Random before = chance;
    AudioManager::Play(snd);
    EXPECT_EQ(chance.Value(), before.Value());
}

TEST_F(AudioManagerTest, AShiftBeyondWhatASourceCanPlayIsKeptInItsRange) {
    // Around the default pitch of 1 this asks for anything from -4 to 6 before the source's limits
    // apply.
    snd.randPitch = 5.0f;
    for (int i = 0; i < 50; ++i) {
        AudioManager::Play(snd);
        EXPECT_GE(snd.sound.source->Pitch(), Engine::AudioSource::kMinPitch);
        EXPECT_LE(snd.sound.source->Pitch(), Engine::AudioSource::kMaxPitch);
    }
}

TEST_F(AudioManagerTest, StopStopsThePlayingEffectAndIgnoresOneNeverPlayed) {
    Sound_SO never;
    // Stopping an effect that has no source must not make one, which is why the count is checked
    // before the first play.
    AudioManager::Stop(never);
    EXPECT_FALSE(never.sound.source);
    EXPECT_EQ(SourcesOn(*managerObject), 0u);
    AudioManager::Play(snd);
    AudioManager::Stop(snd);
    EXPECT_FALSE(snd.sound.source->IsPlaying());
}

TEST_F(AudioManagerTest, WithoutAManagerNothingPlaysAndNothingIsMade) {
    world.World().Destroy(*managerObject);
    // Destruction is deferred, so the instance reference empties during this step and not at the
    // Destroy call.
    world.Step();
    ASSERT_FALSE(AudioManager::Instance);
    AudioManager::Play(snd);
    AudioManager::Stop(snd);
    EXPECT_FALSE(snd.sound.source);
}

TEST_F(AudioManagerTest, AfterTheManagerIsDestroyedTheNextPlayMakesAFreshSource) {
    AudioManager::Play(snd);
    world.World().Destroy(*managerObject);
    world.Step();
    // The source went with its object, and the asset's reference reads as empty instead of
    // dangling; that is what lets the next play make a new one.
    EXPECT_FALSE(snd.sound.source);
    Engine::SceneObject& next = world.Create("Audio 2");
    AudioManager& second = AddManager(next);
    EXPECT_EQ(AudioManager::Instance.TryGet(), &second);
    AudioManager::Play(snd);
    EXPECT_EQ(SourcesOn(next), 1u);
    EXPECT_EQ(&snd.sound.source->Object(), &next);
    EXPECT_TRUE(snd.sound.source->IsPlaying());
}

TEST_F(AudioManagerTest, TheFirstLiveManagerStaysTheInstance) {
    Engine::SceneObject& other = world.Create("Audio 2");
    // Added while the first manager is live, so it must not take over the instance or receive the
    // play.
    AddManager(other);
    EXPECT_EQ(AudioManager::Instance.TryGet(), manager);
    AudioManager::Play(snd);
    EXPECT_EQ(SourcesOn(other), 0u);
}

TEST_F(AudioManagerTest, ADestroyedSourceIsMadeAgainOnTheNextPlay) {
    AudioManager::Play(snd);
    // Destroys the component alone and leaves the manager's object, so a final count of 1 means
    // the old source is gone and one new source replaced it.
    world.World().Destroy(*snd.sound.source);
    world.Step();
    AudioManager::Play(snd);
    EXPECT_TRUE(snd.sound.source);
    EXPECT_EQ(SourcesOn(*managerObject), 1u);
}

TEST_F(AudioManagerTest, EditingTheAssetCopiesClipAndVolumeIntoItsSource) {
    snd.OnEdited();  // no source yet: nothing to update
    AudioManager::Play(snd);
    Engine::AudioClip other = MakeClip(100);
    snd.sound.clip = &other;
    snd.sound.volume = 0.2f;
    // There is no play after the edit, so the new clip and volume must reach the existing source
    // through this call.
    snd.OnEdited();
    EXPECT_EQ(snd.sound.source->Clip(), &other);
    EXPECT_FLOAT_EQ(snd.sound.source->Volume(), 0.2f);
}

TEST_F(AudioManagerTest, AnEmitterPlaysItsEffectOnEveryEnableAndOnBoundEvents) {
    Engine::SceneObject& object = world.Create("Emitter");
    // Enabling is what plays the effect; on an active object that step would run inside
    // AddComponent, with autoPlay still unset.
    object.SetActive(false);
    auto& emitter = object.AddComponent<SoundEmitter>();
    emitter.autoPlay = &snd;
    object.SetActive(true);
    ASSERT_TRUE(snd.sound.source);
    EXPECT_TRUE(snd.sound.source->IsPlaying());
    emitter.StopSound(snd);
    EXPECT_FALSE(snd.sound.source->IsPlaying());
    emitter.PlaySound(snd);
    EXPECT_TRUE(snd.sound.source->IsPlaying());
}

TEST_F(AudioManagerTest, AnEmitterWithoutAutoPlayPlaysNothingWhenEnabled) {
    world.Create("Emitter").AddComponent<SoundEmitter>();
    EXPECT_EQ(SourcesOn(*managerObject), 0u);
}

TEST(SoundAsset, LoadsItsFieldsAndFindsItsClipByName) {
    TestSupport::TestWorld world;
    const auto file = world.DataFolder() / "hit.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadFile reads it. The inner pitch 1.1 and the outer 1.2 differ so that a mix-up of the two
    // shows.
    std::ofstream(file) << R"({"kind": "Sound", "name": "hit",
        "sound": {"name": "Hit", "clip": "hit_clip", "volume": 0.6, "pitch": 1.1, "loop": true},
        "pitch": 1.2, "randPitch": 0.1, "pitchDecay": 0.3, "pitchJump": 0.4})";
    Engine::AssetRegistry registry;
    // The kind and the clip are registered first, so that "Sound" and "hit_clip" can both be
    // resolved when the file loads.
    registry.RegisterKind<Sound_SO>("Sound");
    auto& clip = registry.Add<Engine::AudioClip>("hit_clip");
    registry.LoadFile(file);
    const auto& hit = registry.Get<Sound_SO>("hit");
    EXPECT_EQ(hit.sound.name, "Hit");
    EXPECT_EQ(hit.sound.clip, &clip);
    EXPECT_FLOAT_EQ(hit.sound.volume, 0.6f);
    EXPECT_FLOAT_EQ(hit.sound.pitch, 1.1f);
    EXPECT_TRUE(hit.sound.loop);
    EXPECT_FLOAT_EQ(hit.pitch, 1.2f);
    EXPECT_FLOAT_EQ(hit.randPitch, 0.1f);
    EXPECT_FLOAT_EQ(hit.pitchDecay, 0.3f);
    EXPECT_FLOAT_EQ(hit.pitchJump, 0.4f);
}

TEST(SoundAsset, DefaultsMatchTheAuthoringDefaults) {
    const Sound_SO snd;
    EXPECT_EQ(snd.sound.clip, nullptr);
    EXPECT_EQ(snd.sound.volume, 1.0f);
    EXPECT_EQ(snd.pitch, 1.0f);
    EXPECT_FLOAT_EQ(snd.randPitch, 0.2f);
    EXPECT_FLOAT_EQ(snd.pitchDecay, 0.25f);
    EXPECT_FLOAT_EQ(snd.pitchJump, 0.2f);
    // An asset that has not been played has no shift yet, although its randPitch is 0.2.
    EXPECT_EQ(snd.PitchOffset(), 0.0f);
}

}  // namespace
