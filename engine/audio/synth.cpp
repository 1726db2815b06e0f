/*
 * Builds sounds as sample buffers by arithmetic alone. Tone is a Sweep between equal frequencies,
 * and Melody joins one Tone or silent stretch per note. Sweep and Noise fill a buffer at full
 * amplitude and then pass it to Shape, which applies the envelope sample by sample. Mix, Concat
 * and Scale combine finished buffers and leave the caller's sounds unchanged. Nothing is shared
 * between calls, so the result depends on the arguments alone.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

namespace {

// Checks the length before rounding, since lround has no useful result for NaN or infinity. The
// product is taken in double: 0.5 s at 44100 gives 22050 frames. `who` puts the calling maker's
// name into the message.
std::size_t FrameCount(float seconds, int rate, const char* who) {
    if (!std::isfinite(seconds) || seconds < 0.0f)
        throw std::invalid_argument(std::string("Synth::") + who + ": bad length");
    if (rate <= 0)
        throw std::invalid_argument(std::string("Synth::") + who + ": bad sample rate");
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * rate));
}

void CheckHertz(float hertz, const char* who) {
    if (!std::isfinite(hertz) || hertz < 0.0f)
        throw std::invalid_argument(std::string("Synth::") + who + ": bad frequency");
}

void CheckRates(const Pcm& a, const Pcm& b, const char* who) {
    if (a.sampleRate != b.sampleRate)
        throw std::invalid_argument(std::string("Synth::") + who + ": sample rates differ");
}

// Gain at time `t` of a sound `length` seconds long. A zero attack or decay skips its branch, so
// neither is ever a divisor.
float EnvelopeAt(const Synth::Envelope& e, double t, double length) {
    const double total = static_cast<double>(e.attack) + e.release;
    // Attack and release shrink by the same factor. With attack 0.3, release 0.1 and length 0.2,
    // fit is 0.5 and they become 0.15 and 0.05, which fill the sound exactly. Decay is not scaled.
    const double fit = total > length && total > 0.0 ? length / total : 1.0;
    const double attack = e.attack * fit;
    const double release = e.release * fit;
    if (t < attack)
        return static_cast<float>(t / attack);
    const double untilEnd = length - t;
    // Falls in a line from 1 to the sustain level: with sustain 0.5, halfway through the decay
    // gives 0.75.
    const float level = t - attack < e.decay
                            ? 1.0f - (1.0f - e.sustain) * static_cast<float>((t - attack) / e.decay)
                            : e.sustain;
    // The release multiplies the level reached so far, so a sound that ends during its decay fades
    // from there without a jump.
    if (untilEnd < release)
        return level * static_cast<float>(std::max(untilEnd, 0.0) / release);
    return level;
}

}  // namespace

float Synth::KeyToHertz(int key) {
    // Twelve keys double the frequency: key 81 gives 880 Hz and key 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(key - 69) / 12.0f);
}

float Synth::Wave(Waveform waveform, double phase) {
    // Subtracting the floor also wraps negative phases forward: -0.25 becomes 0.75.
    const double p = phase - std::floor(phase);
    switch (waveform) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
        case Waveform::Square:
            return p < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle:
            // Rises from -1 at phase 0 to 1 at 0.5, then falls back; both halves meet at 1.
            return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Waveform::Saw:
            return static_cast<float>(2.0 * p - 1.0);
    }
    return 0.0f;
}

Pcm Synth::Tone(float hertz, float seconds, Waveform waveform, float amplitude, Envelope envelope,
                int rate) {
    return Sweep(hertz, hertz, seconds, waveform, amplitude, envelope, rate);
}

Pcm Synth::Sweep(float fromHertz, float toHertz, float seconds, Waveform waveform, float amplitude,
                 Envelope envelope, int rate) {
    CheckHertz(fromHertz, "Sweep");
    CheckHertz(toHertz, "Sweep");
    Pcm pcm{rate, std::vector<float>(FrameCount(seconds, rate, "Sweep"))};
    const double count = static_cast<double>(pcm.samples.size());
    // Phase is summed step by step, not computed as time times frequency, so the wave stays
    // continuous while the frequency changes. At 440 Hz and a rate of 44100 each sample adds about
    // 0.01 cycle.
    double phase = 0.0;
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        pcm.samples[i] = amplitude * Wave(waveform, phase);
        const double hertz = fromHertz + (toHertz - fromHertz) * (static_cast<double>(i) / count);
        phase += hertz / rate;
    }
    Shape(pcm, envelope);
    return pcm;
}

Pcm Synth::Noise(float seconds, float amplitude, Envelope envelope, std::uint32_t seed, int rate) {
    Pcm pcm{rate, std::vector<float>(FrameCount(seconds, rate, "Noise"))};
    // Xorshift never leaves state zero, which would give a constant signal, so seed 0 is replaced
    // and sounds the same as seed 1.
    std::uint32_t state = seed ? seed : 1u;
    for (float& sample : pcm.samples) {
        // xorshift32: small, and the same sound on every platform.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state onto about -1 to 1 before the amplitude is applied.
        sample = amplitude * (static_cast<float>(state) / 2147483647.5f - 1.0f);
    }
    Shape(pcm, envelope);
    return pcm;
}

Pcm Synth::Melody(std::span<const Note> notes, float beatsPerMinute, Waveform waveform,
                  float amplitude, Envelope envelope, int rate) {
    if (!std::isfinite(beatsPerMinute) || beatsPerMinute <= 0.0f)
        throw std::invalid_argument("Synth::Melody: bad tempo");
    // At 120 beats per minute a beat lasts 0.5 s, so a note of 1.5 beats lasts 0.75 s.
    const float beatSeconds = 60.0f / beatsPerMinute;
    Pcm melody{rate, {}};
    for (const Note& note : notes) {
        const float seconds = note.beats * beatSeconds;
        // A rest is a run of zeros as long as a note of the same beats, which keeps later notes in
        // time. Each length is rounded to whole frames separately.
        Pcm part = note.key < 0
                       ? Pcm{rate, std::vector<float>(FrameCount(seconds, rate, "Melody"))}
                       : Tone(KeyToHertz(note.key), seconds, waveform, amplitude, envelope, rate);
        melody.samples.insert(melody.samples.end(), part.samples.begin(), part.samples.end());
    }
    return melody;
}

Pcm Synth::Mix(const Pcm& a, const Pcm& b) {
    CheckRates(a, b, "Mix");
    // The buffer starts at zero and has the longer length, so the shorter sound simply adds
    // nothing past its end. Sums are not clamped: 0.7 plus 0.7 gives 1.4.
    Pcm sum{a.sampleRate, std::vector<float>(std::max(a.samples.size(), b.samples.size()))};
    for (std::size_t i = 0; i < a.samples.size(); ++i)
        sum.samples[i] += a.samples[i];
    for (std::size_t i = 0; i < b.samples.size(); ++i)
        sum.samples[i] += b.samples[i];
    return sum;
}

Pcm Synth::Concat(const Pcm& a, const Pcm& b) {
    CheckRates(a, b, "Concat");
    Pcm joined = a;
    joined.samples.insert(joined.samples.end(), b.samples.begin(), b.samples.end());
    return joined;
}

Pcm Synth::Scale(Pcm pcm, float gain) {
    for (float& sample : pcm.samples)
        sample *= gain;
    return pcm;
}

void Synth::Shape(Pcm& pcm, const Envelope& envelope) {
    const double length = pcm.Seconds();
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        const double t = static_cast<double>(i) / pcm.sampleRate;
        pcm.samples[i] *= EnvelopeAt(envelope, t, length);
    }
}

}  // namespace Engine
