#pragma once

#include <vector>

#include "app/sound/voice.h"

namespace App {

/// One melody note: a step of the major pentatonic scale above the tonic (0 the tonic, 5 its
/// octave, negative below it), or kRest, lasting `eighths` eighth notes.
struct MelodyStep {
    static constexpr int kRest = 1000;
    int step = 0;
    int eighths = 1;
};

/// How the chords are played: held and swelling, or short stabs on the off-beats.
enum class ChordStyle { Pad, Stabs };
/// How the bass moves: root and fifth in half notes, or pumping eighths in octaves.
enum class BassStyle { Halves, Eighths };

/// A music loop in 4/4: a chord per bar, a melody over them and how each part is played.
struct TrackPlan {
    const char* name = "";
    float beatsPerMinute = 90.0f;
    /// MIDI key of the tonic; the chords sit around it, the melody an octave up, the bass two
    /// octaves down.
    int tonicKey = 60;
    /// Per bar, the chord's root as a degree of the major scale (0 the tonic, 5 the sixth).
    std::vector<int> chords;
    /// Must fill the loop exactly: eight eighths per bar.
    std::vector<MelodyStep> melody;
    ChordStyle chordStyle = ChordStyle::Pad;
    BassStyle bassStyle = BassStyle::Halves;
    /// A soft arpeggio of the chord's notes in eighths.
    bool arpeggio = false;
    bool drums = false;
    /// Hats on every sixteenth instead of every off-beat eighth.
    bool busyHats = false;
    Voice melodyVoice;
    Voice chordVoice;
    Voice bassVoice;
    /// Low-pass of the whole mix: lower is softer.
    float brightness = 4000.0f;
};

}  // namespace App
