/*
 * Checks sounds computed as float samples (tones, sweeps, noise and melodies), the ways of joining
 * them, and how a clip turns them into 16-bit samples. Frequency, loudness and peak are measured
 * on the result instead of being compared with stored waves. A sound has its duration times the
 * sample rate in samples, so an index used here is a time multiplied by 8000.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "support/loudness.h"

namespace {

using Engine::Synth;
using Engine::Waveform;

constexpr int kSynthRate = 8000;
// Attack, decay and release are zero and sustain is full, so the measured level is the amplitude
// that was asked for.
const Engine::SoundEnvelope kFlat{0.0f, 0.0f, 1.0f, 0.0f};

float Peak(const Engine::Pcm& pcm) {
    return TestSupport::Peak(pcm.samples);
}

TEST(Synth, EveryWaveformHasItsFrequencyLengthAndAmplitude) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        const Engine::Pcm tone = Synth::Tone(200.0f, 0.5f, w, 0.4f, kFlat, kSynthRate);
        // 0.5 s at 8000 samples a second.
        EXPECT_EQ(tone.samples.size(), 4000u);
        EXPECT_EQ(tone.sampleRate, kSynthRate);
        EXPECT_NEAR(Peak(tone), 0.4f, 0.01f) << static_cast<int>(w);
        const float hertz =
            TestSupport::Frequency(tone.samples, 0, tone.samples.size(), kSynthRate);
        EXPECT_NEAR(hertz, 200.0f, 4.0f) << static_cast<int>(w);
    }
}

TEST(Synth, TheEnvelopeStartsAndEndsInSilence) {
    // A square wave has the same magnitude throughout, so the absolute value of a sample shows the
    // envelope directly. The attack of 0.05 s takes 400 samples; at sample 200 it is half done,
    // and half of 0.5 is 0.25.
    const Engine::Pcm tone =
        Synth::Tone(100.0f, 0.2f, Waveform::Square, 0.5f, {0.05f, 0.0f, 1.0f, 0.05f}, kSynthRate);
    EXPECT_EQ(tone.samples.front(), 0.0f);
    EXPECT_LT(std::abs(tone.samples.back()), 0.02f);
    EXPECT_NEAR(std::abs(tone.samples[800]), 0.5f, 1e-4f);   // 0.1 s: sustained
    EXPECT_NEAR(std::abs(tone.samples[200]), 0.25f, 0.01f);  // halfway up the attack
}

TEST(Synth, AnEnvelopeLongerThanTheSoundIsFittedIntoIt) {
    // Attack and release ask for 0.4 s in a sound of 0.1 s. They have to be shortened rather than
    // cut off: the sound still reaches its full level and still ends near silence.
    const Engine::Pcm tone =
        Synth::Tone(100.0f, 0.1f, Waveform::Square, 0.5f, {0.2f, 0.0f, 1.0f, 0.2f}, kSynthRate);
    EXPECT_NEAR(Peak(tone), 0.5f, 0.02f);
    EXPECT_LT(std::abs(tone.samples.back()), 0.02f);
}

TEST(Synth, ASweepGlidesBetweenItsFrequencies) {
    const Engine::Pcm sweep =
        Synth::Sweep(100.0f, 300.0f, 1.0f, Waveform::Sine, 0.5f, kFlat, kSynthRate);
    // The frequency rises by 200 Hz over the second, so the first tenth runs from 100 to 120 Hz
    // and averages 110, and the last from 280 to 300 and averages 290.
    const float start = TestSupport::Frequency(sweep.samples, 0, 800, kSynthRate);
    const float end = TestSupport::Frequency(sweep.samples, 7200, 8000, kSynthRate);
    EXPECT_NEAR(start, 110.0f, 15.0f);
    EXPECT_NEAR(end, 290.0f, 15.0f);
}

TEST(Synth, NoiseIsTheSameForASeedAndDiffersAcrossSeeds) {
    const Engine::Pcm a = Synth::Noise(0.1f, 0.5f, kFlat, 7, kSynthRate);
    const Engine::Pcm b = Synth::Noise(0.1f, 0.5f, kFlat, 7, kSynthRate);
    const Engine::Pcm c = Synth::Noise(0.1f, 0.5f, kFlat, 8, kSynthRate);
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, c.samples);
    EXPECT_LE(Peak(a), 0.5f);
    // Values spread evenly between -A and A have an RMS of A divided by the square root of three,
    // about 0.289 for 0.5.
    EXPECT_NEAR(TestSupport::Rms(a.samples, 0, a.samples.size()), 0.5f / std::sqrt(3.0f), 0.03f);
}

TEST(Synth, AMelodyPlaysItsNotesAndRestsInTime) {
    // Each note is a key and a length in beats, and key -1 is a rest. A beat at 120 a minute lasts
    // 0.5 s or 4000 samples, so the three notes cover 0 to 4000, 4000 to 6000 and 6000 to 8000.
    const Synth::Note notes[] = {{69, 1.0f}, {-1, 0.5f}, {81, 0.5f}};
    const Engine::Pcm melody =
        Synth::Melody(notes, 120.0f, Waveform::Sine, 0.5f, kFlat, kSynthRate);
    ASSERT_EQ(melody.samples.size(), 8000u);  // two beats at 120 a minute
    EXPECT_NEAR(TestSupport::Frequency(melody.samples, 0, 4000, kSynthRate), 440.0f, 5.0f);
    EXPECT_EQ(TestSupport::Rms(melody.samples, 4000, 6000), 0.0f);
    EXPECT_NEAR(TestSupport::Frequency(melody.samples, 6000, 8000, kSynthRate), 880.0f, 10.0f);
    // Twelve keys make an octave, so 57 lies one below key 69 and has half its 440 Hz.
    EXPECT_NEAR(Synth::KeyToHertz(57), 220.0f, 1e-3f);
}

TEST(Synth, MixAndConcatJoinSoundsOfOneRate) {
    const Engine::Pcm a{kSynthRate, {0.1f, 0.2f}};
    const Engine::Pcm b{kSynthRate, {0.3f}};
    // Mix is as long as its longer input, and the tail is that input alone. The sum is spelled
    // 0.1f + 0.3f to get the same float rounding under an exact comparison.
    EXPECT_EQ(Synth::Mix(a, b).samples, (std::vector<float>{0.1f + 0.3f, 0.2f}));
    EXPECT_EQ(Synth::Concat(a, b).samples, (std::vector<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(Synth::Scale(a, 2.0f).samples, (std::vector<float>{0.2f, 0.4f}));
    // Sounds of different rates are refused, not resampled.
    const Engine::Pcm other{kSynthRate * 2, {0.0f}};
    EXPECT_THROW(Synth::Mix(a, other), std::invalid_argument);
    EXPECT_THROW(Synth::Concat(a, other), std::invalid_argument);
}

TEST(Synth, BadArgumentsAreRefused) {
    EXPECT_THROW(Synth::Tone(440.0f, -1.0f), std::invalid_argument);
    EXPECT_THROW(Synth::Tone(NAN, 1.0f), std::invalid_argument);
    EXPECT_THROW(Synth::Tone(440.0f, 1.0f, Waveform::Sine, 0.5f, {}, 0), std::invalid_argument);
    EXPECT_THROW(Synth::Noise(INFINITY), std::invalid_argument);
    EXPECT_THROW(Synth::Melody({}, 0.0f), std::invalid_argument);
    // A duration of zero is valid and gives an empty sound; only a negative one is an error.
    EXPECT_TRUE(Synth::Tone(440.0f, 0.0f).samples.empty());
}

TEST(AudioClip, TakesPcmClippedTo16Bits) {
    Engine::AudioClip clip;
    clip.SetPcm(Engine::Pcm{100, {0.5f, 2.0f, -3.0f, NAN}});
    // Samples are limited to -1..1 and scaled by 32767: 0.5 gives 16383.5, which rounds to 16384.
    // The lowest value is therefore -32767, and NaN becomes silence.
    EXPECT_EQ(clip.Samples(), (std::vector<std::int16_t>{16384, 32767, -32767, 0}));
    EXPECT_EQ(clip.Frames(), 4u);
    EXPECT_FLOAT_EQ(clip.Length(), 0.04f);
}

TEST(AudioClip, RefusesMalformedSamplesAndRenamesItsContentOnChange) {
    Engine::AudioClip clip;
    const auto before = clip.ContentId();
    // Four values in two channels are two frames.
    clip.SetSamples(100, 2, std::vector<std::int16_t>(4));
    EXPECT_NE(clip.ContentId(), before);
    EXPECT_EQ(clip.Frames(), 2u);
    // Refused in turn: a rate of zero, three channels, and three values that don't fill whole
    // stereo frames.
    EXPECT_THROW(clip.SetSamples(0, 1, {}), std::invalid_argument);
    EXPECT_THROW(clip.SetSamples(100, 3, {}), std::invalid_argument);
    EXPECT_THROW(clip.SetSamples(100, 2, std::vector<std::int16_t>(3)), std::invalid_argument);
    // A refused call leaves the earlier samples in place.
    EXPECT_EQ(clip.Frames(), 2u);
}

}  // namespace
