/*
 * Holds the music as data: four plans, two for the grid and two for the arena, each giving a
 * tempo, a key, chords, a melody and the voices that play them. No sound is made here. In each
 * melody step the first number is the note, or R for a rest, and the second its length; the
 * lengths add up to eight for every chord in the plan, which keeps tune and chords in step. Fields
 * that a plan does not set keep TrackPlan's defaults.
 */
#include "app/sound/music_tracks.h"

namespace App {

namespace {

using Engine::Waveform;
constexpr int R = MelodyStep::kRest;

// {waveform, level, attack, decay, sustain, release, glide, vibrato}
constexpr Voice kSoftPad{Waveform::Triangle, 0.11f, 0.35f, 1.2f, 0.7f, 0.6f, 0.0f, 0.002f};
// Together with the pad above, this accompanies both grid tracks, so a change here is heard in
// Meadow and Kitchen alike.
constexpr Voice kRoundBass{Waveform::Triangle, 0.30f, 0.02f, 0.5f, 0.6f, 0.12f, 0.0f, 0.0f};
constexpr Voice kFlute{Waveform::Sine, 0.24f, 0.04f, 0.4f, 0.6f, 0.25f, 0.0f, 0.004f};
constexpr Voice kMallet{Waveform::Triangle, 0.26f, 0.005f, 0.25f, 0.25f, 0.3f, 0.0f, 0.0f};

// From here on the voices belong to the arena tracks: attacks of at most 0.006 s and releases of
// at most 0.1 s keep notes crisp at 128 and 140 beats per minute.
constexpr Voice kStab{Waveform::Square, 0.09f, 0.004f, 0.07f, 0.2f, 0.06f, 0.0f, 0.0f};
// The release of 0.04 s is short beside an eighth note, which lasts about 0.21 s at 140 beats per
// minute, so repeated bass notes stay apart.
constexpr Voice kPumpBass{Waveform::Saw, 0.30f, 0.004f, 0.12f, 0.4f, 0.04f, 0.0f, 0.0f};
constexpr Voice kLead{Waveform::Square, 0.16f, 0.006f, 0.2f, 0.55f, 0.08f, 0.0f, 0.003f};
constexpr Voice kBell{Waveform::Triangle, 0.30f, 0.003f, 0.18f, 0.35f, 0.1f, 0.0f, 0.0f};

// Puts the phrases end to end in the order given, so that a phrase can be written once and used
// several times.
std::vector<MelodyStep> Joined(const std::vector<std::vector<MelodyStep>>& phrases) {
    std::vector<MelodyStep> melody;
    for (const std::vector<MelodyStep>& phrase : phrases) {
        for (const MelodyStep& step : phrase)
            melody.push_back(step);
    }
    return melody;
}

TrackPlan Meadow() {
    TrackPlan plan;
    plan.name = "Meadow";
    plan.beatsPerMinute = 88.0f;
    plan.tonicKey = 60;
    plan.chords = {0, 5, 3, 4};
    // Each row adds up to 8 and goes with one of the four chords, 32 in all. Lengthening a step
    // means shortening another in its row, or the later rows slip against their chords.
    plan.melody = {{2, 2}, {3, 2}, {4, 1},  {3, 1}, {2, 2},  //
                   {1, 2}, {0, 2}, {-1, 2}, {0, 2},          //
                   {0, 1}, {1, 1}, {2, 2},  {4, 2}, {3, 2},  //
                   {3, 2}, {2, 1}, {1, 3},  {R, 2}};
    plan.melodyVoice = kFlute;
    plan.chordVoice = kSoftPad;
    plan.bassVoice = kRoundBass;
    plan.brightness = 3000.0f;
    return plan;
}

TrackPlan Kitchen() {
    TrackPlan plan;
    plan.name = "Kitchen";
    plan.beatsPerMinute = 76.0f;
    plan.tonicKey = 55;
    plan.chords = {0, 3, 2, 4};
    // Four rows of 8 again, one per chord; the last row closes on a rest, which leaves a gap
    // before the tune starts over.
    plan.melody = {{4, 3}, {3, 1}, {2, 2}, {3, 2},  //
                   {4, 2}, {5, 2}, {4, 2}, {3, 2},  //
                   {2, 3}, {1, 1}, {2, 2}, {4, 2},  //
                   {3, 4}, {1, 2}, {R, 2}};
    plan.melodyVoice = kMallet;
    plan.chordVoice = kSoftPad;
    plan.bassVoice = kRoundBass;
    // Kitchen is the one plan that turns this on.
    plan.arpeggio = true;
    plan.brightness = 2600.0f;
    return plan;
}

TrackPlan Chase() {
    TrackPlan plan;
    plan.name = "Chase";
    plan.beatsPerMinute = 128.0f;
    plan.tonicKey = 62;
    // The round of four chords is written twice because the melody has eight rows, 64 in all.
    plan.chords = {0, 4, 5, 3, 0, 4, 5, 3};
    // The second four rows vary the first four: row five repeats row one but ends on 5 instead of
    // 3, and the last row holds 0 for a length of 4 where row four ends in a rest.
    plan.melody = {{0, 1}, {0, 1}, {2, 1}, {3, 1}, {4, 2}, {3, 2},  //
                   {3, 1}, {3, 1}, {2, 1}, {1, 1}, {2, 2}, {R, 2},  //
                   {5, 1}, {4, 1}, {3, 2}, {2, 1}, {3, 1}, {4, 2},  //
                   {3, 2}, {2, 1}, {1, 1}, {0, 2}, {R, 2},          //
                   {0, 1}, {0, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2},  //
                   {5, 2}, {4, 1}, {3, 1}, {2, 2}, {R, 2},          //
                   {5, 1}, {4, 1}, {3, 2}, {2, 1}, {3, 1}, {4, 2},  //
                   {1, 2}, {2, 1}, {1, 1}, {0, 4}};
    plan.melodyVoice = kLead;
    plan.chordVoice = kStab;
    plan.bassVoice = kPumpBass;
    plan.chordStyle = ChordStyle::Stabs;
    plan.bassStyle = BassStyle::Eighths;
    plan.drums = true;
    plan.brightness = 5000.0f;
    return plan;
}

TrackPlan Scramble() {
    TrackPlan plan;
    plan.name = "Scramble";
    plan.beatsPerMinute = 140.0f;
    plan.tonicKey = 64;
    plan.chords = {5, 3, 0, 4, 5, 3, 0, 4};
    // Two rows of 8, so the hook covers two chords. It is used twice below, and editing it changes
    // both places.
    const std::vector<MelodyStep> hook = {{4, 1}, {4, 1}, {R, 1}, {4, 1}, {5, 2}, {4, 2},  //
                                          {3, 1}, {2, 1}, {3, 2}, {R, 2}, {0, 2}};
    // Hook, answer, hook, second answer: four parts of 16 make the 64 that the eight chords need.
    plan.melody = Joined({hook,
                          {{2, 1},
                           {3, 1},
                           {4, 1},
                           {5, 1},
                           {4, 2},
                           {3, 2},  //
                           {1, 2},
                           {3, 2},
                           {1, 2},
                           {R, 2}},
                          hook,
                          {{5, 1},
                           {6, 1},
                           {5, 1},
                           {4, 1},
                           {3, 2},
                           {4, 2},  //
                           {3, 3},
                           {1, 1},
                           {1, 2},
                           {R, 2}}});
    plan.melodyVoice = kBell;
    plan.chordVoice = kStab;
    plan.bassVoice = kPumpBass;
    plan.chordStyle = ChordStyle::Stabs;
    plan.bassStyle = BassStyle::Eighths;
    plan.drums = true;
    // Sets Scramble apart from Chase, which has drums too but leaves this at its default.
    plan.busyHats = true;
    plan.brightness = 5500.0f;
    return plan;
}

}  // namespace

// The plans are built afresh on each call and returned by value, so a caller may change its copy
// freely.
std::vector<TrackPlan> GridTrackPlans() {
    return {Meadow(), Kitchen()};
}

std::vector<TrackPlan> ArenaTrackPlans() {
    return {Chase(), Scramble()};
}

}  // namespace App
