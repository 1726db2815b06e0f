#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/synth.h"

namespace App {

/// How an instrument sounds: its waveform and the shape of each note. Times are in seconds.
struct Voice {
    Engine::Waveform waveform = Engine::Waveform::Sine;
    float level = 0.2f;
    float attack = 0.01f;
    /// Time for the level to fall by a factor e from full towards `sustain`.
    float decay = 0.3f;
    float sustain = 0.5f;
    /// Linear fade to zero after the note's length, from wherever the level is then.
    float release = 0.1f;
    /// Time for the pitch to move by a factor e from the note's hertz towards its endHertz.
    float glide = 0.05f;
    /// Depth of a slow pitch wobble as a share of the frequency; 0 for none.
    float vibrato = 0.0f;
};

/// One note played on a voice.
struct VoiceNote {
    double start = 0.0;
    /// Seconds until the release begins.
    double length = 0.25;
    float hertz = 440.0f;
    /// The pitch that the note glides to; 0 keeps it at `hertz`.
    float endHertz = 0.0f;
    float velocity = 1.0f;
};

/// Adds the note into `out` at `rate`. Without `wrap` the buffer grows to hold the whole note;
/// with it the buffer is a loop and whatever rings past its end continues at its start.
void AddNote(std::vector<float>& out, int rate, const Voice& voice, const VoiceNote& note,
             bool wrap);
/// Seconds that a note sounds in all: its length plus the release.
double NoteSpan(const Voice& voice, const VoiceNote& note);
/// The size that AddNote without `wrap` grows a buffer to at `rate`: where the note falls silent.
std::size_t NoteEnd(int rate, const Voice& voice, const VoiceNote& note);

}  // namespace App
