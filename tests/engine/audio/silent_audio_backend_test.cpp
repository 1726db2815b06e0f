/*
 * Checks a backend that makes no sound but keeps a playback clock for each voice. Advance moves
 * the clock by the elapsed time multiplied by the pitch; at the end of the clip a voice stops and
 * reads zero, or wraps if it loops. The fixture gives each test a new backend with one voice on a
 * one-second clip, so clock readings are also fractions of the clip.
 */
#include "engine/audio/silent_audio_backend.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "audio_test_clips.h"

namespace {

using Engine::SilentAudioBackend;

struct SilentBackendTest : testing::Test {
    SilentAudioBackend backend;
    Engine::AudioClip clip = AudioTests::MakeClip(1000);  // one second
    // Initialised from `backend`, so it has to be declared after it.
    Engine::VoiceId voice = backend.CreateVoice();

    void SetUp() override { backend.SetClip(voice, &clip); }
};

TEST_F(SilentBackendTest, APlayingVoiceMovesWithTimeAndStopsAtTheEnd) {
    backend.Play(voice);
    backend.Advance(0.4f);
    EXPECT_TRUE(backend.IsPlaying(voice));
    EXPECT_NEAR(backend.PlaybackTime(voice), 0.4f, 1e-5f);
    // 0.4 + 0.6 lands exactly on the clip's end, which already counts as finished.
    backend.Advance(0.6f);
    EXPECT_FALSE(backend.IsPlaying(voice));
    EXPECT_EQ(backend.PlaybackTime(voice), 0.0f);
}

TEST_F(SilentBackendTest, ALoopingVoiceWrapsAround) {
    backend.SetLooping(voice, true);
    backend.Play(voice);
    // One long step may pass the end more than once: 2.25 s is two whole rounds and 0.25 s of the
    // third.
    backend.Advance(2.25f);
    EXPECT_TRUE(backend.IsPlaying(voice));
    EXPECT_NEAR(backend.PlaybackTime(voice), 0.25f, 1e-5f);
}

TEST_F(SilentBackendTest, PitchScalesTheClock) {
    backend.SetPitch(voice, 2.0f);
    backend.Play(voice);
    backend.Advance(0.3f);
    EXPECT_NEAR(backend.PlaybackTime(voice), 0.6f, 1e-5f);
    // At pitch 2 the two steps add up to (0.3 + 0.2) * 2 = 1 s of clip, so it ends after half a
    // second of real time.
    backend.Advance(0.2f);
    EXPECT_FALSE(backend.IsPlaying(voice));
}

TEST_F(SilentBackendTest, PlayRestartsAndAClipChangeStops) {
    backend.Play(voice);
    backend.Advance(0.5f);
    backend.Play(voice);
    EXPECT_EQ(backend.PlaybackTime(voice), 0.0f);
    EXPECT_TRUE(backend.IsPlaying(voice));
    // Setting a clip stops the voice even when it is the clip it already has.
    backend.SetClip(voice, &clip);
    EXPECT_FALSE(backend.IsPlaying(voice));
}

TEST_F(SilentBackendTest, PausedVoicesHoldTheirPlace) {
    backend.Play(voice);
    backend.Advance(0.2f);
    backend.SetPaused(true);
    // Longer than the whole clip, so a clock that still ran would have stopped the voice.
    backend.Advance(5.0f);
    EXPECT_TRUE(backend.IsPlaying(voice));
    EXPECT_NEAR(backend.PlaybackTime(voice), 0.2f, 1e-5f);
    backend.SetPaused(false);
    backend.Advance(0.1f);
    EXPECT_NEAR(backend.PlaybackTime(voice), 0.3f, 1e-5f);
}

TEST_F(SilentBackendTest, AVoiceWithoutAClipOrWithAnEmptyClipDoesNotPlay) {
    Engine::AudioClip empty = AudioTests::MakeClip(0);
    backend.SetClip(voice, nullptr);
    // Play accepts a voice with nothing to play without throwing and leaves it stopped.
    backend.Play(voice);
    EXPECT_FALSE(backend.IsPlaying(voice));
    backend.SetClip(voice, &empty);
    backend.Play(voice);
    EXPECT_FALSE(backend.IsPlaying(voice));
}

// Nobody hears the silent backend: a clip whose samples are made on demand plays its length
// without them being made.
TEST_F(SilentBackendTest, AClipMadeOnDemandPlaysItsLengthWithoutBeingMade) {
    Engine::AudioClip later;
    int made = 0;
    // 500 frames at 1000 a second last 0.5 s: the voice still plays at 0.4 s and has ended by 0.6
    // s.
    later.SetPcmOnDemand(1000, 500, [&made] {
        ++made;
        return Engine::Pcm{1000, std::vector<float>(500)};
    });
    backend.SetClip(voice, &later);
    backend.Play(voice);
    backend.Advance(0.4f);
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.Advance(0.2f);
    EXPECT_FALSE(backend.IsPlaying(voice));
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(later.SamplesOnDemand());
}

TEST_F(SilentBackendTest, UnknownVoicesThrow) {
    backend.DestroyVoice(voice);
    EXPECT_EQ(backend.VoiceCount(), 0u);
    EXPECT_THROW(backend.Play(voice), std::out_of_range);
    EXPECT_THROW(backend.DestroyVoice(voice), std::out_of_range);
    // An id that was never handed out is refused just like a destroyed one.
    EXPECT_THROW((void)backend.IsPlaying(99), std::out_of_range);
}

}  // namespace
