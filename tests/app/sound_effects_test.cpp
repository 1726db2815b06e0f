/*
 * Checks the game's synthesised effects from their making to their playing: the assets and clips
 * in the bank, the sound of the samples, banks made silent or later, and playback through the
 * audio manager. The clips of one bank, made once for the whole run, serve as the reference that
 * later-made banks must match sample for sample. The last tests play through an OpenAL loopback
 * device and measure what it renders, and are skipped where that is unavailable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/sound/sound_bank.h"
#include "app/sound/sound_effects.h"
#include "app/sound/track_render.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/openal_backend.h"
#include "engine/core/data_asset.h"
#include "sound_bank_fixture.h"
#include "support/loudness.h"
#include "support/test_world.h"
#include "toolkit/audio/audio_manager.h"
#include "toolkit/audio/sound_so.h"

namespace {

using Veltro::Audio::AudioManager;
using Veltro::Audio::Sound_SO;

// The full list of effects. The first test compares its size with the recipes, so a new recipe
// without a name here fails.
const char* const kEffects[] = {"SfxBuy",   "SfxNoMoney",      "SfxMerge", "SfxShot",
                                "SfxHit",   "SfxKill",         "SfxCoin",  "SfxFood",
                                "SfxCombo", "SfxLevelCleared", "SfxLost",  "SfxClick",
                                "SfxOpen",  "SfxClose",        "SfxFight", "SfxVictory"};

// The asset belongs to the bank shared by all tests. Playing it sets `sound.source` on that shared
// asset, so a test should play an effect before it looks at its source.
Sound_SO& Effect(const char* name) {
    return AppTest::Sounds().assets.Get<Sound_SO>(name);
}

using AppTest::Samples;
using TestSupport::Rms;

// The pitch of a stretch from its rising zero crossings.
float Hertz(const std::vector<float>& samples, int rate) {
    return TestSupport::Frequency(samples, 0, samples.size(), rate);
}

TEST(SoundEffects, EveryEffectIsASoundAssetFoundByNameWithItsOwnClip) {
    std::vector<const Engine::AudioClip*> seen;
    for (const char* name : kEffects) {
        const Sound_SO* effect = AppTest::Sounds().assets.Find<Sound_SO>(name);
        ASSERT_NE(effect, nullptr) << name;
        ASSERT_NE(effect->sound.clip, nullptr) << name;
        // The asset holds a bare pointer, so the bank has to own the clip and live as long as the
        // asset is played.
        EXPECT_TRUE(std::any_of(AppTest::Sounds().bank.clips.begin(),
                                AppTest::Sounds().bank.clips.end(),
                                [&](const auto& clip) { return clip.get() == effect->sound.clip; }))
            << name << " plays a clip the bank does not own";
        // The clips seen so far are compared by address, so two effects cannot share one clip.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), effect->sound.clip), 0) << name;
        seen.push_back(effect->sound.clip);
        EXPECT_FLOAT_EQ(effect->pitch, 1.0f) << name;
        EXPECT_GT(effect->sound.volume, 0.0f) << name;
        EXPECT_LE(effect->sound.volume, 1.0f) << name;
        EXPECT_GE(effect->randPitch, 0.0f) << name;
        EXPECT_LE(effect->randPitch, 0.2f) << name;
    }
    EXPECT_EQ(App::EffectRecipes().size(), std::size(kEffects));
}

TEST(SoundEffects, EveryEffectIsShortAudibleUnclippedAndStartsAndEndsInSilence) {
    for (const char* name : kEffects) {
        const Engine::AudioClip& clip = *Effect(name).sound.clip;
        const std::vector<float> samples = Samples(clip);
        EXPECT_GE(clip.Length(), 0.05f) << name;
        // The play-through test below relies on this limit for how long it waits, so raising it
        // here means raising it there.
        EXPECT_LE(clip.Length(), 1.6f) << name;
        EXPECT_GT(Rms(samples), 0.05f) << name;
        EXPECT_NEAR(TestSupport::Peak(samples), App::kEffectPeak, 0.001f) << name;
        // A clip that starts or stops away from zero makes a click. The start must be exactly
        // zero, while the end may keep a small remainder, about 163 of 32767.
        EXPECT_EQ(samples.front(), 0.0f) << name;
        EXPECT_LT(std::fabs(samples.back()), 0.005f) << name;
    }
}

// Effects in neither list, such as SfxCoin, are held only to the range of 0 to 0.2 checked in the
// first test.
TEST(SoundEffects, TunesStayInKeyWhileNoisesVary) {
    // The merge's tone climbs a step a level, so it must not drift off its step.
    for (const char* tune : {"SfxCombo", "SfxLevelCleared", "SfxLost", "SfxVictory", "SfxMerge",
                             "SfxOpen", "SfxClose", "SfxFight"})
        EXPECT_EQ(Effect(tune).randPitch, 0.0f) << tune;
    for (const char* noise : {"SfxShot", "SfxHit", "SfxKill"})
        EXPECT_GT(Effect(noise).randPitch, 0.0f) << noise;
}

TEST(SoundEffects, LevelClearedRisesAndLostFalls) {
    const Engine::AudioClip& cleared = *Effect("SfxLevelCleared").sound.clip;
    const Engine::AudioClip& lost = *Effect("SfxLost").sound.clip;
    // Each check compares two stretches of the same clip, so the rate cancels out of the result.
    const int rate = cleared.SampleRate();
    // Ratios and not fixed pitches, so a tune may be transposed freely: one starting at 400 Hz has
    // to pass 600 Hz in its later part, and the losing one has to drop below 300 Hz.
    EXPECT_GT(Hertz(Samples(cleared, 0.4f, 0.7f), rate),
              1.5f * Hertz(Samples(cleared, 0.0f, 0.07f), rate));
    EXPECT_LT(Hertz(Samples(lost, 0.6f, 0.9f), rate),
              0.75f * Hertz(Samples(lost, 0.0f, 0.1f), rate));
}

// A panel opens on a rising step and closes on a falling one, so the two are told apart by ear.
TEST(SoundEffects, OpeningRisesAndClosingFalls) {
    const Engine::AudioClip& open = *Effect("SfxOpen").sound.clip;
    const Engine::AudioClip& close = *Effect("SfxClose").sound.clip;
    const int rate = open.SampleRate();
    // The late stretch stops at three quarters of the clip, which keeps the fading end out of the
    // pitch count.
    EXPECT_GT(Hertz(Samples(open, 0.4f, 0.75f), rate),
              1.3f * Hertz(Samples(open, 0.0f, 0.25f), rate));
    EXPECT_LT(Hertz(Samples(close, 0.4f, 0.75f), rate),
              0.8f * Hertz(Samples(close, 0.0f, 0.25f), rate));
}

TEST(SoundEffects, ANameAlreadyTakenInTheRegistryIsRefused) {
    App::SoundBank bank;
    Engine::AssetRegistry assets;
    // The name is taken by an asset of another type, so a name must be unique across types and not
    // just among sounds.
    assets.Add<Engine::DataAsset>("SfxCoin");
    EXPECT_THROW(App::MakeSoundBank(bank, assets), Engine::AssetError);
}

// A bank made for a run nobody hears, and one made later, know every effect's length before
// any sample is made, so that effects end when they would.
TEST(SoundEffects, ABankMadeSilentOrLaterHasEveryEffectsLengthButNoSamplesYet) {
    for (const App::SoundMaking making : {App::SoundMaking::Silent, App::SoundMaking::Later}) {
        App::SoundBank bank;
        Engine::AssetRegistry assets;
        App::MakeSoundBank(bank, assets, making);
        for (const char* name : kEffects) {
            const Engine::AudioClip& clip = *assets.Get<Sound_SO>(name).sound.clip;
            const Engine::AudioClip& heard = *Effect(name).sound.clip;
            // Lengths are compared with the clips made at once, so a silent run ends its effects
            // on the same frame as a heard one.
            EXPECT_EQ(clip.Frames(), heard.Frames()) << name;
            EXPECT_EQ(clip.SampleRate(), heard.SampleRate()) << name;
            // Both kinds start without samples; the difference is that a Later clip will make them
            // when asked and a Silent one never does.
            EXPECT_EQ(clip.SamplesOnDemand(), making == App::SoundMaking::Later) << name;
        }
        if (making == App::SoundMaking::Silent) {
            EXPECT_FALSE(bank.Pending()) << "a silent bank makes nothing, ever";
        }
    }
}

// Effects are made a piece a frame from the first frame on, the merge phase's first; one played
// before its turn is made when played. Either way they are the ones made at once.
TEST(SoundEffects, EffectsMadeLaterAreTheOnesMadeAtOnceSampleForSample) {
    App::SoundBank bank;
    Engine::AssetRegistry assets;
    App::MakeSoundBank(bank, assets, App::SoundMaking::Later);
    const Engine::AudioClip& kill = *assets.Get<Sound_SO>("SfxKill").sound.clip;
    // Asking for the samples is what makes them, ahead of all the pieces still waiting.
    EXPECT_EQ(kill.Samples(), Effect("SfxKill").sound.clip->Samples()) << "made when asked for";
    // One piece makes one effect here, in the bank's order, so three calls cover the three names
    // below and leave SfxLost waiting.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(bank.MakeNextPiece());
    for (const char* early : {"SfxBuy", "SfxNoMoney", "SfxMerge"})
        EXPECT_FALSE(assets.Get<Sound_SO>(early).sound.clip->SamplesOnDemand()) << early;
    EXPECT_TRUE(assets.Get<Sound_SO>("SfxLost").sound.clip->SamplesOnDemand());
    // MakeNextPiece returns false once nothing is left, which ends the loop.
    while (bank.MakeNextPiece()) {
    }
    for (const char* name : kEffects) {
        const Engine::AudioClip& clip = *assets.Get<Sound_SO>(name).sound.clip;
        EXPECT_FALSE(clip.SamplesOnDemand()) << name;
        // This includes SfxKill, made early above: its turn coming up later must not change it.
        EXPECT_EQ(clip.Samples(), Effect(name).sound.clip->Samples()) << name;
    }
}

TEST(SoundEffects, ABankNobodyHearsMakesNoMoreEffects) {
    App::SoundBank bank;
    Engine::AssetRegistry assets;
    App::MakeSoundBank(bank, assets, App::SoundMaking::Later);
    // Makes the first effect, SfxBuy, which is why it alone is let off the check for empty samples
    // below.
    bank.MakeNextPiece();
    bank.DropPending();
    EXPECT_FALSE(bank.Pending());
    EXPECT_FALSE(bank.MakeNextPiece());
    for (const char* name : kEffects) {
        const Engine::AudioClip& clip = *assets.Get<Sound_SO>(name).sound.clip;
        // Dropped clips are no longer on demand, so asking for their samples gives an empty list
        // instead of making them. The length stays, so a play still lasts as long as it should.
        EXPECT_FALSE(clip.SamplesOnDemand()) << name;
        EXPECT_EQ(clip.Frames(), Effect(name).sound.clip->Frames()) << name;
        if (std::string(name) != "SfxBuy") {
            EXPECT_TRUE(clip.Samples().empty()) << name;
        }
    }
}

TEST(SoundEffects, EveryEffectPlaysThroughTheAudioManagerAndEndsOnItsOwn) {
    TestSupport::TestWorld world;
    Engine::SceneObject& audio = world.Create("Audio");
    audio.AddComponent<AudioManager>();
    for (const char* name : kEffects) {
        Sound_SO& effect = Effect(name);
        AudioManager::Play(effect);
        ASSERT_TRUE(effect.sound.source) << name;
        const Engine::AudioSource& source = *effect.sound.source;
        EXPECT_EQ(source.Clip(), effect.sound.clip) << name;
        EXPECT_FLOAT_EQ(source.Volume(), effect.sound.volume) << name;
        EXPECT_TRUE(source.IsPlaying()) << name;
    }
    // Each effect gets a source of its own on the manager's object, so starting one does not cut
    // off another.
    EXPECT_EQ(audio.GetComponents<Engine::AudioSource>().size(), std::size(kEffects));
    // The longest effect at the lowest pitch a play can draw.
    world.StepSeconds(1.6f / 0.8f + 0.1f);
    for (const char* name : kEffects)
        EXPECT_FALSE(Effect(name).sound.source->IsPlaying()) << name;
}

// Plays into memory instead of a sound card, so a test can measure what would be heard. At this
// rate a frame of 0.02 s renders 882 sample frames.
struct SoundLoopback : testing::Test {
    static constexpr int kRate = 44100;
    static constexpr float kFrame = 0.02f;
    TestSupport::TestWorld world;
    Engine::OpenAlBackend* backend = nullptr;

    void SetUp() override {
        if (!Engine::OpenAlBackend::LoopbackAvailable())
            GTEST_SKIP() << "OpenAL Soft's loopback extension is missing here";
        auto opened = Engine::OpenAlBackend::OpenLoopback(kRate);
        // Taken before the move hands ownership to the audio system. The pointer only borrows the
        // backend and must not be used once the world has ended.
        backend = opened.get();
        Engine::AudioSystem::Install(world.World(), std::move(opened));
    }
    // Measures only what is rendered during this call, by noting the end of the buffer first.
    // Calls in a row therefore measure stretches that follow each other.
    float HeardRms(float seconds) {
        const std::size_t begin = backend->Rendered().size();
        world.StepSeconds(seconds, kFrame);
        return Rms(backend->Rendered(), begin, backend->Rendered().size());
    }
};

TEST_F(SoundLoopback, AnEffectIsHeardWhilePlayingAndSilenceFollowsIt) {
    world.Create("Audio").AddComponent<AudioManager>();
    Sound_SO& coin = Effect("SfxCoin");
    AudioManager::Play(coin);
    EXPECT_GT(HeardRms(0.3f), 0.03f);
    // With the 0.3 s already heard, the effect has 0.9 s to finish before the silence is measured.
    world.StepSeconds(0.6f, kFrame);
    EXPECT_LT(HeardRms(0.2f), 1e-4f);
}

// The first play of an effect not made yet is heard from that frame on, as the one made at once.
TEST_F(SoundLoopback, AnEffectNotMadeYetIsHeardFromItsFirstPlay) {
    App::SoundBank bank;
    Engine::AssetRegistry assets;
    App::MakeSoundBank(bank, assets, App::SoundMaking::Later);
    // Kept by reference for the clean-up at the end: the bank and assets are local and go when the
    // test body returns, while the world belongs to the fixture and goes after them.
    auto& manager = world.Create("Audio").AddComponent<AudioManager>();
    Sound_SO& merge = assets.Get<Sound_SO>("SfxMerge");
    AudioManager::Play(merge);
    // A single frame is measured, so an effect whose samples arrived even a frame late would fail.
    EXPECT_GT(HeardRms(kFrame), 0.01f);
    EXPECT_EQ(merge.sound.clip->Samples(), Effect("SfxMerge").sound.clip->Samples());
    // The bank and its assets go before the world: the manager and the source let go first.
    merge.sound.source->Clip(nullptr);
    manager.soundList.clear();
}

TEST_F(SoundLoopback, AGridTrackLoopsAtTheMusicLevel) {
    const Engine::AudioClip& track = *AppTest::Sounds().bank.gridTracks.front();
    auto& source = world.Create("Music").AddComponent<Engine::AudioSource>();
    source.Clip(&track);
    source.Loop(true);
    source.Play();
    HeardRms(0.1f);  // past the device's gain ramp
    // Measured over one whole pass, so that loud and quiet bars average out to the level the track
    // is set to.
    EXPECT_NEAR(HeardRms(track.Length()), App::kMusicRms, 0.02f);
    // By now 0.1 s more than the track's length has played, so a source still playing must have
    // looped.
    EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
