/*
 * Turns a TrackPlan into a seamless loop by adding chords, bass, lead and drums into buffers of
 * the loop's exact length, filtering and mixing them, then setting the loudness. RenderTrack does
 * this in one go; TrackRenderer does the same work in pieces, one per Step, until Take hands over
 * the samples. Both go through the same helpers, and a shared NoteCache saves rendering repeated
 * notes again. The stages depend on order, as the chord buffer later becomes the mix.
 */
#include "app/sound/track_render.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <stdexcept>
#include <string>

#include "app/sound/drums.h"
#include "app/sound/dsp.h"
#include "app/sound/note_cache.h"

namespace App {

namespace {

constexpr int kMajorScale[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kPentatonicScale[5] = {0, 2, 4, 7, 9};

// Rounds down where C++ division rounds towards zero, so degrees below the tonic land in the
// octave beneath. FloorDiv(-1, 7) is -1 and FloorDiv(-7, 7) is also -1. The divisor must be
// positive.
int FloorDiv(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// Degrees beyond 0 to 6 carry into other octaves. With tonic 60, degree 8 is 60 + 2 + 12 = 74 and
// degree -1 is 60 + 11 - 12 = 59.
int ScaleKey(int tonicKey, int degree) {
    const int octave = FloorDiv(degree, 7);
    return tonicKey + kMajorScale[degree - octave * 7] + 12 * octave;
}

// Where things fall in the loop, in seconds.
struct Timing {
    int rate;
    double beat;
    int bars;

    double Bar() const { return 4.0 * beat; }
    double Eighth() const { return 0.5 * beat; }
    std::size_t Frames() const {
        // Rounded once for the whole loop, so no error builds up from bar to bar. Eight bars at 90
        // beats a minute and 44100 Hz give 940800 frames.
        return static_cast<std::size_t>(std::lround(bars * Bar() * rate));
    }
};

void AddChordBar(std::vector<float>& out, const TrackPlan& plan, const Timing& time,
                 NoteCache& cache, int bar) {
    const double start = bar * time.Bar();
    for (int key : TriadKeys(plan.tonicKey, plan.chords[static_cast<std::size_t>(bar)])) {
        const float hertz = Engine::Synth::KeyToHertz(key);
        if (plan.chordStyle == ChordStyle::Pad) {
            // Let go 0.05 s before the bar ends, so the release carries over into the next chord;
            // in the last bar it wraps to the loop's start.
            cache.Add(out, plan.chordVoice, VoiceNote{start, time.Bar() - 0.05, hertz, 0.0f, 1.0f});
            continue;
        }
        // Eighths 1, 3, 5 and 7 are the off-beats, and each stab is held for half an eighth.
        for (int eighth = 1; eighth < 8; eighth += 2) {
            cache.Add(
                out, plan.chordVoice,
                VoiceNote{start + eighth * time.Eighth(), 0.5 * time.Eighth(), hertz, 0.0f, 1.0f});
        }
    }
}

// The bass sits two octaves under the tonic unless that falls below key 36, and then only one:
// tonic 60 gives 36, but tonic 57 would give 33 and so uses 45.
void AddBassBar(std::vector<float>& out, const TrackPlan& plan, const Timing& time,
                NoteCache& cache, int bar) {
    const int degree = plan.chords[static_cast<std::size_t>(bar)];
    // Below C2 a bass is felt more than heard, and not at all on a phone.
    const int bassTonic = plan.tonicKey - 24 < 36 ? plan.tonicKey - 12 : plan.tonicKey - 24;
    const int root = ScaleKey(bassTonic, degree);
    const double start = bar * time.Bar();
    auto play = [&](double at, double length, int key, float velocity) {
        cache.Add(out, plan.bassVoice,
                  VoiceNote{at, length, Engine::Synth::KeyToHertz(key), 0.0f, velocity});
    };
    if (plan.bassStyle == BassStyle::Halves) {
        // Degrees count from 0, so degree + 4 is the fifth above the root. ScaleKey carries it
        // into the next octave when needed, which keeps it above the root.
        play(start, 2.0 * time.beat - 0.05, root, 1.0f);
        play(start + 2.0 * time.beat, 2.0 * time.beat - 0.05, ScaleKey(bassTonic, degree + 4),
             0.8f);
        return;
    }
    for (int eighth = 0; eighth < 8; ++eighth)
        play(start + eighth * time.Eighth(), 0.7 * time.Eighth(), root + 12 * (eighth % 2),
             eighth % 2 ? 0.7f : 1.0f);
}

void AddArpeggio(std::vector<float>& out, const TrackPlan& plan, const Timing& time,
                 NoteCache& cache) {
    static constexpr int kOrder[8] = {0, 1, 2, 3, 2, 1, 0, 1};
    // Static because the note cache knows voices by address: a plain local's address could be
    // reused by another voice while the cache still holds this one's notes.
    static constexpr Voice kPluck{
        Engine::Waveform::Sine, 0.07f, 0.004f, 0.12f, 0.0f, 0.25f, 0.0f, 0.0f};
    for (int bar = 0; bar < time.bars; ++bar) {
        std::vector<int> keys =
            TriadKeys(plan.tonicKey + 12, plan.chords[static_cast<std::size_t>(bar)]);
        // TriadKeys sorts its keys within twelve neighbouring semitones, so the lowest key plus an
        // octave is above the other three and gives index 3 in kOrder.
        keys.push_back(keys.front() + 12);
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int key = keys[static_cast<std::size_t>(kOrder[eighth])];
            cache.Add(out, kPluck,
                      VoiceNote{bar * time.Bar() + eighth * time.Eighth(), 0.5 * time.Eighth(),
                                Engine::Synth::KeyToHertz(key), 0.0f, 1.0f});
        }
    }
}

void AddMelody(std::vector<float>& out, const TrackPlan& plan, const Timing& time,
               NoteCache& cache) {
    double at = 0.0;
    for (const MelodyStep& note : plan.melody) {
        const double length = note.eighths * time.Eighth();
        // A rest plays nothing but still moves `at` forward below. It must be caught here, since
        // PentatonicKey would take kRest for a real, enormously high step.
        if (note.step != MelodyStep::kRest) {
            const float hertz =
                Engine::Synth::KeyToHertz(PentatonicKey(plan.tonicKey + 12, note.step));
            // Held 0.3 of an eighth short, so repeated notes are struck apart: a single eighth
            // sounds for 0.7 of its time.
            cache.Add(out, plan.melodyVoice,
                      VoiceNote{at, length - 0.3 * time.Eighth(), hertz, 0.0f, 1.0f});
        }
        at += length;
    }
}

void AddDrums(std::vector<float>& out, const TrackPlan& plan, const Timing& time) {
    // The kit must hold at least two snares and one hat, as the indexes below wrap by those
    // counts.
    const DrumKit kit = MakeDrumKit(time.rate);
    const int beats = time.bars * 4;
    std::size_t hat = 0;
    for (int beat = 0; beat < beats; ++beat) {
        const double start = beat * time.beat;
        AddHit(out, time.rate, start, kit.kick, 0.45f);
        // Snares fall on the second and fourth beats of a bar and alternate: beat 1 takes snare 0,
        // beat 3 snare 1, beat 5 snare 0 again.
        if (beat % 2 == 1)
            AddHit(out, time.rate, start, kit.snares[static_cast<std::size_t>(beat / 2) % 2],
                   0.18f);
        const int perBeat = plan.busyHats ? 4 : 2;
        // Plain hats play only tick 1 of 2, the off-beat. Busy hats play ticks 0 to 3, with the
        // even ones softer. `hat` runs on across beats, so neighbouring hats differ when the kit
        // has several.
        for (int tick = plan.busyHats ? 0 : 1; tick < perBeat; ++tick) {
            const float level = plan.busyHats && tick % 2 == 0 ? 0.06f : 0.1f;
            AddHit(out, time.rate, start + tick * time.beat / perBeat,
                   kit.hats[hat++ % kit.hats.size()], level);
        }
    }
}

// Runs before any tempo division or buffer allocation in the three entry points that take a plan.
// Eight bars, for example, need melody lengths that add up to 64.
void CheckPlan(const TrackPlan& plan, int bars, int rate) {
    if (rate <= 0)
        throw std::invalid_argument("RenderTrack: the sample rate must be positive");
    const int eighths =
        std::accumulate(plan.melody.begin(), plan.melody.end(), 0,
                        [](int sum, const MelodyStep& s) { return sum + s.eighths; });
    if (bars == 0 || eighths != bars * 8)
        throw std::invalid_argument(std::string("RenderTrack: the melody of ") + plan.name +
                                    " does not fill its bars");
    // Negating the comparison also refuses a NaN tempo, which `<= 0` would let through.
    if (!(plan.beatsPerMinute > 0.0f))
        throw std::invalid_argument(std::string("RenderTrack: bad tempo in ") + plan.name);
}

// Each part is filtered on its own: pads and bass softer than the melody, drums not at all.
std::vector<float> MixParts(const TrackPlan& plan, const Timing& time) {
    const std::size_t frames = time.Frames();
    std::vector<float> chords(frames), bass(frames), lead(frames), drums(frames);
    // Keyed by voice address, so the parts can share it without mixing up their notes. The voices
    // live in `plan`, which outlasts it.
    NoteCache cache(time.rate);
    for (int bar = 0; bar < time.bars; ++bar)
        AddChordBar(chords, plan, time, cache, bar);
    LowPass(chords, time.rate, plan.chordStyle == ChordStyle::Pad ? 1600.0f : 2600.0f, true);
    for (int bar = 0; bar < time.bars; ++bar)
        AddBassBar(bass, plan, time, cache, bar);
    LowPass(bass, time.rate, 700.0f, true);
    if (plan.arpeggio)
        AddArpeggio(lead, plan, time, cache);
    AddMelody(lead, plan, time, cache);
    if (plan.drums)
        AddDrums(drums, plan, time);
    // `chords` becomes the mix from here on, so its own filter had to run before the other parts
    // came in.
    MixInto(chords, bass);
    MixInto(chords, lead);
    LowPass(chords, time.rate, plan.brightness, true);
    MixInto(chords, drums);
    return chords;
}

// Brings the track to kMusicRms. A silent mix has an RMS of 0; the 1e-6 floor keeps the division
// finite, and the samples stay 0.
void Finish(std::vector<float>& samples) {
    // The join at the loop's end must not gain a step: every part wrapped its notes and was
    // filtered circularly, and scaling and limiting sample by sample keep that.
    const float gain = kMusicRms / std::max(Rms(samples), 1e-6f);
    for (float& sample : samples)
        sample *= gain;
    // Must follow the gain, which aims at average loudness and may lift peaks past the ceiling.
    SoftLimit(samples, 0.65f * kMusicCeiling, kMusicCeiling);
}

}  // namespace

// Five steps make an octave: with tonic 60, step 7 is 60 + 4 + 12 = 76 and step -1 is 60 + 9 - 12
// = 57.
int PentatonicKey(int tonicKey, int step) {
    const int octave = FloorDiv(step, 5);
    return tonicKey + kPentatonicScale[step - octave * 5] + 12 * octave;
}

// Stacks two thirds on the degree, then folds each key into tonic - 5 to tonic + 6. That window is
// exactly twelve keys wide, so each note has one place in it. With tonic 60 and degree 4, the keys
// 67, 71 and 74 become 55, 59 and 62.
std::vector<int> TriadKeys(int tonicKey, int degree) {
    std::vector<int> keys;
    for (int third = 0; third < 3; ++third) {
        int key = ScaleKey(tonicKey, degree + 2 * third);
        // Close voicing around the tonic keeps chord changes from leaping about.
        while (key >= tonicKey + 7)
            key -= 12;
        while (key < tonicKey - 5)
            key += 12;
        keys.push_back(key);
    }
    // Folding can break the order: degree 3 above tonic 60 gives 65, 57, 60. AddArpeggio counts on
    // the lowest key being first.
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::size_t TrackFrames(const TrackPlan& plan, int rate) {
    const int bars = static_cast<int>(plan.chords.size());
    CheckPlan(plan, bars, rate);
    return Timing{rate, 60.0 / plan.beatsPerMinute, bars}.Frames();
}

Engine::Pcm RenderTrack(const TrackPlan& plan, int rate) {
    const int bars = static_cast<int>(plan.chords.size());
    CheckPlan(plan, bars, rate);
    const Timing time{rate, 60.0 / plan.beatsPerMinute, bars};
    Engine::Pcm track{rate, MixParts(plan, time)};
    Finish(track.samples);
    return track;
}

// The pieces run the parts of MixParts in its order, a bar of notes at a time, so the shared
// note cache fills in the same order and every sample comes out the same.
struct TrackRenderer::Parts {
    // A copy, because the caller's plan may be gone before the last Step. The cache keys point at
    // the voices inside it, so a Parts must stay at one address, which holding it by pointer
    // ensures.
    TrackPlan plan;
    int rate;
    int bars;
    std::vector<float> chords, bass, lead, drums;
    NoteCache cache;

    Parts(const TrackPlan& from, int sampleRate)
        : plan(from),
          rate(sampleRate),
          bars(static_cast<int>(from.chords.size())),
          cache(sampleRate) {}
    Timing Time() const { return Timing{rate, 60.0 / plan.beatsPerMinute, bars}; }
};

// Only checks and measures; the large buffers wait for the first Step, so queued tracks take
// little memory. `frames_` is kept outside Parts and survives Take.
TrackRenderer::TrackRenderer(const TrackPlan& plan, int rate) {
    CheckPlan(plan, static_cast<int>(plan.chords.size()), rate);
    parts_ = std::make_unique<Parts>(plan, rate);
    frames_ = parts_->Time().Frames();
}

TrackRenderer::~TrackRenderer() = default;

// Does one piece per call and returns true once the track is complete, after 2 * bars + 7 calls:
// 23 for eight bars.
bool TrackRenderer::Step() {
    // Also guards calls after Take, when `parts_` is null.
    if (Done())
        return true;
    Parts& p = *parts_;
    const Timing time = p.Time();
    const int bars = p.bars;
    // Pieces: one to allocate, a bar of chords each, their filter, a bar of bass each, its
    // filter, the lead, the drums, the mix and the last scaling.
    int piece = next_++;
    if (piece == 0) {
        p.chords.assign(frames_, 0.0f);
        p.bass.assign(frames_, 0.0f);
        p.lead.assign(frames_, 0.0f);
        p.drums.assign(frames_, 0.0f);
        return false;
    }
    // Each subtraction makes `piece` count from the start of the next stage. With eight bars,
    // piece 9 becomes 8 here, is past the chord bars, and then becomes 0, the chord filter.
    piece -= 1;
    if (piece < bars) {
        AddChordBar(p.chords, p.plan, time, p.cache, piece);
        return false;
    }
    piece -= bars;
    if (piece == 0) {
        // The cutoffs and the order of stages repeat those in MixParts; change both together, or
        // the two ways of rendering will sound different.
        LowPass(p.chords, p.rate, p.plan.chordStyle == ChordStyle::Pad ? 1600.0f : 2600.0f, true);
        return false;
    }
    piece -= 1;
    if (piece < bars) {
        AddBassBar(p.bass, p.plan, time, p.cache, piece);
        return false;
    }
    piece -= bars;
    switch (piece) {
        case 0:
            LowPass(p.bass, p.rate, 700.0f, true);
            return false;
        case 1:
            if (p.plan.arpeggio)
                AddArpeggio(p.lead, p.plan, time, p.cache);
            AddMelody(p.lead, p.plan, time, p.cache);
            return false;
        case 2:
            if (p.plan.drums)
                AddDrums(p.drums, p.plan, time);
            return false;
        case 3:
            MixInto(p.chords, p.bass);
            MixInto(p.chords, p.lead);
            // Swapping with an empty vector gives the memory back at once, which clear() would not
            // do.
            std::vector<float>().swap(p.bass);
            std::vector<float>().swap(p.lead);
            LowPass(p.chords, p.rate, p.plan.brightness, true);
            MixInto(p.chords, p.drums);
            std::vector<float>().swap(p.drums);
            return false;
        default:
            Finish(p.chords);
            done_ = true;
            return true;
    }
}

// Works once: it moves the samples out and frees the cached notes with the rest of Parts, so a
// second call throws just as an early one does.
Engine::Pcm TrackRenderer::Take() {
    if (!done_ || !parts_)
        throw std::logic_error("TrackRenderer::Take: the track is not complete");
    Engine::Pcm track{parts_->rate, std::move(parts_->chords)};
    parts_.reset();
    return track;
}

}  // namespace App
