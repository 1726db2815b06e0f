/*
 * Checks an audio source from its settings down to what the backend receives, without a sound
 * device. The fixture's world gets the silent backend, which keeps playback time as the world
 * steps and lets tests read the state of each voice. Settings go in through the source, the groups
 * and the system; playback advances and mixer changes reach the backend as frames run, so tests
 * step before they look. The clip lasts half a second, which decides the step lengths.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "audio_test_clips.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "support/test_world.h"

namespace {

using Engine::AudioSource;

// The order of the members matters: each initializer uses the ones above it, the world for the
// object and the object for the source.
struct AudioSourceTest : testing::Test {
    TestSupport::TestWorld world;
    Engine::AudioClip clip = AudioTests::MakeClip(500);  // half a second
    Engine::SceneObject& object = world.Create("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();

    // Asking for the audio system creates a silent one if the world has none. The cast to a
    // reference throws std::bad_cast should the backend be of another type.
    Engine::SilentAudioBackend& Backend() {
        return dynamic_cast<Engine::SilentAudioBackend&>(
            Engine::AudioSystem::Of(world.World()).Backend());
    }
};

TEST_F(AudioSourceTest, AWorldWithoutAnAudioSystemGetsASilentOne) {
    EXPECT_EQ(Engine::AudioSystem::Of(world.World()).Backend().Name(), "silent");
    // The one voice belongs to the fixture's source, which claims it without having played
    // anything.
    EXPECT_EQ(Backend().VoiceCount(), 1u);
}

TEST_F(AudioSourceTest, PlaysAlongWithTheFramesAndStopsAtTheEndOfItsClip) {
    source.Clip(&clip);
    source.Play();
    world.StepSeconds(0.25f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.25f, 0.02f);
    // The total is now 0.55 s, just past the clip's 0.5 s.
    world.StepSeconds(0.3f);
    EXPECT_FALSE(source.IsPlaying());
}

// Two seconds are four passes of the clip.
TEST_F(AudioSourceTest, ALoopingSourceKeepsPlaying) {
    source.Clip(&clip);
    source.Loop(true);
    source.Play();
    world.StepSeconds(2.0f);
    EXPECT_TRUE(source.IsPlaying());
}

// With a time scale of 0 no game time passes, yet 0.6 s of frames still finish the clip.
TEST_F(AudioSourceTest, RunsOnRealTimeWhateverTheTimeScale) {
    source.Clip(&clip);
    source.Play();
    world.World().Time().TimeScale(0.0f);
    world.StepSeconds(0.6f);
    EXPECT_FALSE(source.IsPlaying());
}

// Switching off the component or its object ends playback, and Play on a disabled source is
// ignored. The source is enabled and started again in between, so that the last check sees the
// object's deactivation and not the earlier stop.
TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsAndADisabledSourceDoesNotStart) {
    source.Clip(&clip);
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.SetEnabled(true);
    source.Play();
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnEnableStartsTheClipEachTimeItIsEnabled) {
    source.Clip(&clip);
    source.PlayOnEnable(true);
    // The source was already enabled when the flag was set, so the object is switched off and on
    // to produce a fresh enable.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
}

// The object sits in a scene that has not been started, so its source has no voice yet. Clip,
// pitch and volume are remembered and applied once the scene starts, but a Play made too early is
// dropped and must be repeated.
TEST_F(AudioSourceTest, SettingsMadeBeforeCreationReachTheBackend) {
    Engine::Scene& later = world.World().CreateScene("Later");
    auto& speaker = later.CreateObject("Unstarted");
    auto& early = speaker.AddComponent<AudioSource>();
    early.Clip(&clip);
    early.Pitch(2.0f);
    early.Volume(0.5f);
    early.Play();  // not created yet: nothing to play through
    EXPECT_FALSE(early.IsPlaying());
    world.World().StartScene(later);
    early.Play();
    world.StepSeconds(0.1f);
    // At double pitch, 0.1 s of real time covers 0.2 s of the clip.
    EXPECT_NEAR(early.Time(), 0.2f, 0.03f);
}

TEST_F(AudioSourceTest, GainIsVolumeTimesMuteTimesTheGroupChain) {
    Engine::AudioMixerGroup master;
    Engine::AudioMixerGroup effects;
    effects.Parent(&master);
    master.Volume(0.5f);
    effects.Volume(0.8f);
    source.Output(&effects);
    source.Volume(0.5f);
    // 0.5 × 0.8 × 0.5 = 0.2. The source works this out on request, whereas the backend's gain is
    // read after a step below, when group changes have been passed on.
    EXPECT_FLOAT_EQ(source.EffectiveGain(), 0.2f);
    master.Mute(true);
    world.Step();
    EXPECT_EQ(Backend().State(1).gain, 0.0f);
    master.Mute(false);
    source.Mute(true);
    world.Step();
    EXPECT_EQ(Backend().State(1).gain, 0.0f);
    source.Mute(false);
    world.Step();
    // Muting does not touch the stored volumes, so the same 0.2 returns.
    EXPECT_FLOAT_EQ(Backend().State(1).gain, 0.2f);
}

// Finite values are moved to the nearest limit, so a pitch of 0 or -1 becomes the minimum and 10
// the maximum. NaN and infinity throw instead. The suite has its own name because GoogleTest does
// not allow TEST and TEST_F in one suite.
TEST(AudioSourceRanges, VolumeAndPitchAreKeptInRange) {
    TestSupport::TestWorld world;
    auto& source = world.Create("Speaker").AddComponent<AudioSource>();
    struct Case {
        float pitch;
        float expected;
    };
    const Case cases[] = {{1.0f, 1.0f},
                          {0.8f, 0.8f},
                          {-1.0f, AudioSource::kMinPitch},
                          {0.0f, AudioSource::kMinPitch},
                          {10.0f, AudioSource::kMaxPitch}};
    for (const Case& c : cases) {
        source.Pitch(c.pitch);
        EXPECT_FLOAT_EQ(source.Pitch(), c.expected) << c.pitch;
    }
    source.Volume(1.5f);
    EXPECT_EQ(source.Volume(), 1.0f);
    source.Volume(-0.5f);
    EXPECT_EQ(source.Volume(), 0.0f);
    EXPECT_THROW(source.Pitch(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(source.Volume(std::numeric_limits<float>::infinity()), std::invalid_argument);
}

TEST_F(AudioSourceTest, ADestroyedSourceGivesItsVoiceBack) {
    world.World().Destroy(source);
    world.Step();
    EXPECT_EQ(Backend().VoiceCount(), 0u);
}

// Unlike a time scale of 0, pausing the world holds the sound. The paused second does not count:
// 0.1 s before and 0.45 s after make 0.55 s, past the end of the clip.
TEST_F(AudioSourceTest, PausingTheWorldHoldsPlayback) {
    source.Clip(&clip);
    source.Play();
    world.StepSeconds(0.1f);
    world.World().Pause(true);
    world.StepSeconds(1.0f);
    EXPECT_TRUE(source.IsPlaying());
    world.World().Pause(false);
    world.StepSeconds(0.45f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ASpatialSourceReportsItsPositionAndTheListenerItsPose) {
    source.Spatial(true);
    object.GetTransform().Position({1.0f, 2.0f, 3.0f});
    auto& ears = world.Create("Camera");
    ears.GetTransform().Position({0.0f, 5.0f, 0.0f});
    ears.AddComponent<Engine::AudioListener>();
    Engine::AudioSystem::Of(world.World()).MasterVolume(0.25f);
    world.Step();
    // The position is optional and is dereferenced on the next line, so the test has to stop here
    // if it is missing.
    ASSERT_TRUE(Backend().State(1).position.has_value());
    EXPECT_EQ(*Backend().State(1).position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Backend().Listener().position, glm::vec3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(Backend().Listener().gain, 0.25f);
    source.Spatial(false);
    // No step comes before this check: turning spatial sound off clears the voice's position at
    // once.
    EXPECT_FALSE(Backend().State(1).position.has_value());
}

}  // namespace
