/*
 * Plays a change of music track through the real mixer into memory and measures the result as
 * sound. A low tone plays first, then the manager is asked for a high one. The rendered samples
 * are cut into windows whose loudness must fall to silence over half a second and rise again over
 * the next, and the pitch at the end must be that of the new track.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/openal_backend.h"
#include "engine/audio/synth.h"
#include "music_fixture.h"
#include "support/loudness.h"

namespace {

using Engine::OpenAlBackend;
using Engine::Synth;

constexpr int kRate = 44100;
constexpr float kFrame = 0.02f;
constexpr float kWindow = 0.1f;

using TestSupport::Rms;

/// What a player hears of a change of track, rendered by OpenAL Soft into memory.
TEST(MusicLoopback, AChangeIsHeardFadingOutToSilenceAndBackInOnTheNewTrack) {
    if (!OpenAlBackend::LoopbackAvailable())
        GTEST_SKIP() << "OpenAL Soft's loopback extension is missing here";
    TestSupport::TestWorld world;
    auto opened = OpenAlBackend::OpenLoopback(kRate);
    // Taken before ownership moves to the audio system; the move passes on the pointer, so the
    // backend itself stays where it is.
    OpenAlBackend& backend = *opened;
    Engine::AudioSystem::Install(world.World(), std::move(opened));
    const Engine::SoundEnvelope flat{0.0f, 0.0f, 1.0f, 0.0f};
    Engine::AudioClip low;
    Engine::AudioClip high;
    low.SetPcm(Synth::Tone(441.0f, 2.0f, Engine::Waveform::Sine, 0.5f, flat, kRate));
    high.SetPcm(Synth::Tone(882.0f, 2.0f, Engine::Waveform::Sine, 0.5f, flat, kRate));
    AudioTests::MusicRig rig(world);
    rig.PlayNow(low);
    world.StepSeconds(0.2f, kFrame);
    // Drops the sound of the first 0.2 s, so that sample 0 lies at the start of the change.
    backend.ClearRendered();

    rig.manager.NextClip(&high);
    world.StepSeconds(1.2f, kFrame);
    const std::vector<float>& heard = backend.Rendered();
    const auto window = static_cast<std::size_t>(kWindow * kRate);
    std::vector<float> loudness;
    for (std::size_t at = 0; at + window <= heard.size(); at += window)
        loudness.push_back(Rms(heard, at, at + window));
    // Ten windows cover the two fades and one more the full volume after them.
    ASSERT_GE(loudness.size(), 11u);

    // The RMS of a sine is its peak divided by the square root of 2, here about 0.354. The first
    // window is then expected at 0.354 * 0.9 = 0.318, and the first of the fade-in at 0.035.
    const float full = 0.5f / std::sqrt(2.0f);
    for (int i = 0; i < 5; ++i) {
        // Over a window of a linear fade the loudness is close to that of its middle.
        const float expected = full * (1.0f - (static_cast<float>(i) + 0.5f) / 5.0f);
        EXPECT_NEAR(loudness[i], expected, 0.03f) << "fading out, window " << i;
        EXPECT_NEAR(loudness[i + 5], full - expected, 0.03f) << "fading in, window " << i;
    }
    EXPECT_NEAR(loudness[10], full, 0.02f);
    // Each upward zero crossing is one cycle. In 0.1 s the new tone gives about 88 and the old one
    // about 44; the tolerance of 20 Hz allows two crossings either way.
    int rising = 0;
    for (std::size_t i = heard.size() - window; i < heard.size(); ++i)
        rising += heard[i - 1] < 0.0f && heard[i] >= 0.0f ? 1 : 0;
    EXPECT_NEAR(static_cast<float>(rising) / kWindow, 882.0f, 20.0f);
}

}  // namespace
