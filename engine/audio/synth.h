#pragma once

#include <cstdint>
#include <span>

#include "engine/audio/pcm.h"

namespace Engine {

enum class Waveform { Sine, Square, Triangle, Saw };

/// Linear attack-decay-sustain-release shape over a sound; times in seconds. The release
/// ends the sound, so a sound shorter than attack + release is scaled to fit.
struct SoundEnvelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.01f;
};

/// One note of a melody: a MIDI key (69 is A 440 Hz; negative is a rest) and its length.
struct MelodyNote {
    int key = 69;
    float beats = 1.0f;
};

/// Makes the game's sounds at start-up, so that no sound files ship: tones, sweeps, noise
/// bursts and simple melodies as mono PCM. Every result is the same for the same arguments.
class Synth {
public:
    static constexpr int kDefaultRate = 44100;

    using Waveform = Engine::Waveform;
    using Envelope = SoundEnvelope;
    using Note = MelodyNote;

    static float KeyToHertz(int key);
    /// One value of a waveform at `phase` cycles (only the fractional part counts).
    static float Wave(Waveform waveform, double phase);

    /// Throws std::invalid_argument for a negative or non-finite length or frequency, or a rate
    /// that is not positive (the same for every maker below).
    static Pcm Tone(float hertz, float seconds, Waveform waveform = Waveform::Sine,
                    float amplitude = 0.5f, Envelope envelope = {}, int rate = kDefaultRate);
    /// A tone whose frequency glides from `fromHertz` to `toHertz`.
    static Pcm Sweep(float fromHertz, float toHertz, float seconds,
                     Waveform waveform = Waveform::Square, float amplitude = 0.5f,
                     Envelope envelope = {}, int rate = kDefaultRate);
    /// White noise from a seeded generator of its own (hits, whooshes).
    static Pcm Noise(float seconds, float amplitude = 0.5f, Envelope envelope = {},
                     std::uint32_t seed = 1, int rate = kDefaultRate);
    /// The notes one after another at `beatsPerMinute`, each shaped by `envelope`.
    static Pcm Melody(std::span<const Note> notes, float beatsPerMinute,
                      Waveform waveform = Waveform::Triangle, float amplitude = 0.4f,
                      Envelope envelope = {}, int rate = kDefaultRate);

    /// The sum of two sounds (as long as the longer one). Throws std::invalid_argument when
    /// their rates differ.
    static Pcm Mix(const Pcm& a, const Pcm& b);
    /// `b` after `a`. Throws std::invalid_argument when their rates differ.
    static Pcm Concat(const Pcm& a, const Pcm& b);
    /// Every sample times `gain`.
    static Pcm Scale(Pcm pcm, float gain);
    /// Multiplies the sound by the envelope in place.
    static void Shape(Pcm& pcm, const Envelope& envelope);
};

}  // namespace Engine
