#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/synth.h"

namespace App {

/// sin(2 pi phase) for a phase in [0, 1), to within about 0.001 and several times faster than
/// std::sin: the music has millions of samples to make at start-up.
inline float FastSine(float phase) {
    // A parabola through sin's zeros and peaks, then one refinement step towards the curve.
    const float x = phase < 0.5f ? phase * 2.0f : phase * 2.0f - 2.0f;
    const float y = 4.0f * x * (1.0f - std::fabs(x));
    return 0.225f * (y * std::fabs(y) - y) + y;
}

/// One value of `waveform` at a phase in [0, 1), with FastSine for the sine.
inline float WaveAt(Engine::Waveform waveform, float phase) {
    switch (waveform) {
        case Engine::Waveform::Sine:
            return FastSine(phase);
        case Engine::Waveform::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Engine::Waveform::Triangle:
            return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Engine::Waveform::Saw:
            return 2.0f * phase - 1.0f;
    }
    return 0.0f;
}

/// xorshift32 white noise in [-1, 1]: small, and the same on every platform.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next();

private:
    std::uint32_t state_;
};

/// One-pole low-pass at `cutoffHertz`, in place. With `circular` the filter starts in the state
/// that the end of the buffer leaves it in, so that a loop's join stays as smooth as its inside.
void LowPass(std::vector<float>& samples, int rate, float cutoffHertz, bool circular);
/// The input minus its one-pole low-pass; `circular` as for LowPass.
void HighPass(std::vector<float>& samples, int rate, float cutoffHertz, bool circular);
/// Scales the samples so that the loudest reaches `peak`; silence stays silence.
void NormalizePeak(std::vector<float>& samples, float peak);
/// Root mean square of the samples; 0 for none.
float Rms(const std::vector<float>& samples);
/// Leaves samples up to `knee` alone and bends louder ones smoothly towards `ceiling`, which
/// they never reach: transients (drum hits) stop dictating the level of a whole mix. Works on
/// each sample alone, so a loop's join stays as smooth as it was.
void SoftLimit(std::vector<float>& samples, float knee, float ceiling);
/// Adds `from` into `into` (which grows to fit) times `gain`.
void MixInto(std::vector<float>& into, const std::vector<float>& from, float gain = 1.0f);

}  // namespace App
