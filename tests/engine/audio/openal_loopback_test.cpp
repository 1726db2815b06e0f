/*
 * Plays clips through an OpenAL Soft loopback device and measures the samples it renders into
 * memory, so loudness, pitch and timing are checked on real output. The fixture opens the backend,
 * hands it to the audio system and keeps a pointer for reading the rendered buffer. Tests set up
 * the shared looping source, step the world in fixed frames and measure the stretch those frames
 * appended. Tests that compare loudness with an exact level first render a short stretch and
 * ignore it, so that the gain has settled.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/openal_backend.h"
#include "engine/audio/synth.h"
#include "support/loudness.h"
#include "support/test_world.h"

namespace {

using Engine::OpenAlBackend;
using Engine::Synth;

constexpr int kRate = 44100;
constexpr float kFrame = 0.02f;  // 882 samples a frame

/// A world whose sound is rendered into memory by OpenAL Soft: each frame renders its samples.
struct LoopbackTest : testing::Test {
    TestSupport::TestWorld world;
    // Not owned: SetUp moves the backend into the audio system. It stays null when the test is
    // skipped.
    OpenAlBackend* backend = nullptr;
    Engine::AudioClip tone;
    Engine::AudioSource* source = nullptr;

    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so no test meets the
        // null backend.
        if (!OpenAlBackend::LoopbackAvailable())
            GTEST_SKIP() << "OpenAL Soft's loopback extension is missing here";
        auto opened = OpenAlBackend::OpenLoopback(kRate);
        // The pointer has to be read before the next line moves `opened` away.
        backend = opened.get();
        Engine::AudioSystem::Install(world.World(), std::move(opened));
        // 441 Hz at 44100 samples a second is exactly 100 samples a period, and one second holds
        // 441 whole periods, so the loop joins without a jump. The envelope has no attack or
        // release, which keeps the level steady across the join.
        tone.SetPcm(Synth::Tone(441.0f, 1.0f, Engine::Waveform::Sine, 0.5f,
                                {0.0f, 0.0f, 1.0f, 0.0f}, kRate));
        source = &world.Create("Speaker").AddComponent<Engine::AudioSource>();
        source->Clip(&tone);
        source->Loop(true);
    }

    /// Steps `seconds` of frames and returns the loudness of what they rendered.
    float RenderRms(float seconds) {
        // The rendered buffer keeps growing, so its size before the step marks where the new
        // samples begin.
        const std::size_t begin = backend->Rendered().size();
        world.StepSeconds(seconds, kFrame);
        return TestSupport::Rms(backend->Rendered(), begin, backend->Rendered().size());
    }
};

TEST_F(LoopbackTest, EachFrameRendersItsOwnLengthOfSamples) {
    // 25 frames of 882 samples make 22050, half of kRate; the tolerance leaves room for one sample
    // of rounding.
    world.StepSeconds(0.5f, kFrame);
    EXPECT_NEAR(static_cast<double>(backend->Rendered().size()), 0.5 * kRate, 1.0);
}

TEST_F(LoopbackTest, ASineToneIsHeardAtItsLoudness) {
    source->Play();
    RenderRms(0.1f);  // past the device's gain ramp
    // The RMS of a sine is its amplitude divided by the square root of two: 0.5 gives about 0.354.
    EXPECT_NEAR(RenderRms(0.4f), 0.5f / std::sqrt(2.0f), 0.03f);
}

TEST_F(LoopbackTest, VolumeAndMuteScaleWhatIsHeard) {
    source->Play();
    RenderRms(0.1f);
    // The full level is measured rather than computed, so the half-volume check depends on the
    // ratio alone: about 0.354 should fall to 0.177.
    const float full = RenderRms(0.2f);
    source->Volume(0.5f);
    RenderRms(0.1f);
    EXPECT_NEAR(RenderRms(0.2f), full * 0.5f, full * 0.03f);
    source->Mute(true);
    RenderRms(0.1f);
    EXPECT_LT(RenderRms(0.2f), 1e-3f);
    // Muting silences the voice without stopping it.
    EXPECT_TRUE(source->IsPlaying());
}

// Music is rendered while the game already runs: a loop asked for before its samples exist
// waits in silence and then starts from its beginning, as a player expects a tune to start,
// rather than joining it part-way through.
TEST_F(LoopbackTest, AClipWhoseSamplesComeLaterStartsFromItsBeginningWhenTheyCome) {
    Engine::AudioClip later;
    // Gives the clip a rate, one channel and 44100 frames, so it has a length before it has any
    // sound.
    later.SetSilence(kRate, 1, tone.Frames());
    source->Clip(&later);
    source->Play();
    EXPECT_TRUE(source->IsPlaying()) << "the voice counts as playing while it waits";
    EXPECT_LT(RenderRms(0.2f), 1e-3f);
    later.SetPcm(
        Synth::Tone(441.0f, 1.0f, Engine::Waveform::Sine, 0.5f, {0.0f, 0.0f, 1.0f, 0.0f}, kRate));
    // One frame is enough for the waiting voice to pick up the samples. Its time is then below 0.1
    // s although 0.2 s were spent waiting, so the wait doesn't count as playback.
    world.StepSeconds(kFrame, kFrame);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_LT(source->Time(), 0.1f);
    RenderRms(0.1f);
    EXPECT_NEAR(RenderRms(0.4f), 0.5f / std::sqrt(2.0f), 0.03f);
}

// A sound made on demand is made when the device first takes it, so that it starts at once.
TEST_F(LoopbackTest, AClipMadeOnDemandIsMadeOnceWhenTheDeviceTakesItAndPlaysAtOnce) {
    Engine::AudioClip later;
    int made = 0;
    later.SetPcmOnDemand(kRate, tone.Frames(), [&made] {
        ++made;
        return Synth::Tone(441.0f, 1.0f, Engine::Waveform::Sine, 0.5f, {0.0f, 0.0f, 1.0f, 0.0f},
                           kRate);
    });
    EXPECT_FLOAT_EQ(later.Length(), tone.Length()) << "the length is known before the samples";
    // Asking for the length must not run the maker.
    EXPECT_EQ(made, 0);
    source->Clip(&later);
    source->Play();
    RenderRms(0.1f);
    EXPECT_NEAR(RenderRms(0.4f), 0.5f / std::sqrt(2.0f), 0.03f);
    // 0.1 s and 0.4 s were rendered since Play, so the time should be near 0.5 s, still inside the
    // one-second loop. A start delayed by more than about two frames would fail here.
    EXPECT_GT(source->Time(), 0.45f) << "it started with the frame it was played in";
    EXPECT_EQ(later.Samples(), tone.Samples());
    // A second source on the same clip has to reuse the samples already made, so the count stays
    // at one.
    auto& other = world.Create("Other").AddComponent<Engine::AudioSource>();
    other.Clip(&later);
    other.Play();
    world.StepSeconds(kFrame, kFrame);
    EXPECT_EQ(made, 1);
}

TEST(AudioClipOnDemand, SamplesOfAnotherLengthThanPromisedAreRefused) {
    Engine::AudioClip clip;
    clip.name = "short";
    // Promises 100 frames but makes 99.
    clip.SetPcmOnDemand(kRate, 100, [] { return Engine::Pcm{kRate, std::vector<float>(99)}; });
    EXPECT_THROW(clip.MakeSamples(), std::logic_error);
    EXPECT_FALSE(clip.SamplesOnDemand()) << "the maker runs once";
    // The failed attempt leaves the promised length in place.
    EXPECT_EQ(clip.Frames(), 100u);
}

TEST_F(LoopbackTest, AStoppedVoiceDoesNotStartWhenItsClipIsFilled) {
    Engine::AudioClip later;
    later.SetSilence(kRate, 1, tone.Frames());
    source->Clip(&later);
    source->Play();
    // Stop also ends the wait for samples, so filling the clip afterwards must not bring the voice
    // back.
    source->Stop();
    later.SetPcm(
        Synth::Tone(441.0f, 1.0f, Engine::Waveform::Sine, 0.5f, {0.0f, 0.0f, 1.0f, 0.0f}, kRate));
    EXPECT_LT(RenderRms(0.3f), 1e-3f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(LoopbackTest, AReleasedClipKeepsItsLengthAndPlaysFromTheDevicesCopy) {
    Engine::AudioClip later;
    // With this set, the clip gives up its own samples once the device has taken them.
    later.SetReleaseAfterUpload(true);
    later.SetSilence(kRate, 1, tone.Frames());
    source->Clip(&later);
    source->Play();
    later.SetPcm(
        Synth::Tone(441.0f, 1.0f, Engine::Waveform::Sine, 0.5f, {0.0f, 0.0f, 1.0f, 0.0f}, kRate));
    // Read after SetPcm, because new samples give a clip a new id; the release that follows must
    // leave the id alone.
    const std::uint64_t content = later.ContentId();
    world.StepSeconds(kFrame, kFrame);
    EXPECT_TRUE(later.SamplesReleased());
    EXPECT_TRUE(later.Samples().empty());
    EXPECT_EQ(later.Frames(), tone.Frames());
    EXPECT_FLOAT_EQ(later.Length(), tone.Length());
    EXPECT_EQ(later.ContentId(), content);

    // A voice given the clip after the release plays at once instead of waiting for samples.
    source->Stop();
    auto& other = world.Create("Other").AddComponent<Engine::AudioSource>();
    other.Clip(&later);
    other.Loop(true);
    other.Play();
    RenderRms(0.1f);
    EXPECT_NEAR(RenderRms(0.4f), 0.5f / std::sqrt(2.0f), 0.03f);
    EXPECT_TRUE(other.IsPlaying());
}

TEST_F(LoopbackTest, PitchRaisesTheHeardFrequency) {
    struct Case {
        float pitch;
        float hertz;
    };
    // The heard frequency is the tone's own times the pitch: 441 Hz at pitch 2 is 882 Hz. The
    // allowed error of two percent grows with it.
    for (const Case c : {Case{1.0f, 441.0f}, Case{2.0f, 882.0f}, Case{0.5f, 220.5f}}) {
        source->Pitch(c.pitch);
        source->Play();
        world.StepSeconds(0.1f, kFrame);
        // The first 0.1 s after each Play is left out, so the change from the previous pitch
        // doesn't blur the measurement.
        const std::size_t begin = backend->Rendered().size();
        world.StepSeconds(0.4f, kFrame);
        const float heard =
            TestSupport::Frequency(backend->Rendered(), begin, backend->Rendered().size(), kRate);
        EXPECT_NEAR(heard, c.hertz, c.hertz * 0.02f) << "pitch " << c.pitch;
    }
}

TEST_F(LoopbackTest, AClipThatDoesNotLoopFallsSilentAndStopsAtItsEnd) {
    Engine::AudioClip blip;
    // 0.1 s is 4410 samples, or five frames, so the first measurement below covers the whole clip
    // and the second begins after its end.
    blip.SetPcm(Synth::Tone(441.0f, 0.1f, Engine::Waveform::Sine, 0.5f, {}, kRate));
    source->Clip(&blip);
    source->Loop(false);
    source->Play();
    EXPECT_GT(RenderRms(0.1f), 0.1f);
    EXPECT_LT(RenderRms(0.2f), 1e-3f);
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
