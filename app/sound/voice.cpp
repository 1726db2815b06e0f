/*
 * Adds one note at a time into a caller's float buffer, so overlapping notes mix by summation.
 * AddNote turns the note's seconds into whole frames, then takes one sample per frame from a fresh
 * NoteState. That state carries phase, envelope, glide and vibrato forward, so its samples must be
 * drawn in order from index 0.
 */
#include "app/sound/voice.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "app/sound/dsp.h"

namespace App {

namespace {

constexpr float kVibratoHertz = 5.0f;

// A note moved on one sample at a time. Decays and glides are running products and phases are
// kept in [0, 1), so that no exp, floor or division is taken per sample.
class NoteState {
public:
    // A time of zero picks the value that finishes at once, step 1 or factor 0, and so avoids a
    // division by zero. An attack of 0.01 s at 48000 frames a second gives a step of 1/480.
    NoteState(const Voice& voice, const VoiceNote& note, int rate, std::size_t held)
        : voice_(voice),
          held_(held),
          gain_(voice.level * note.velocity),
          attackStep_(voice.attack > 0.0f ? 1.0f / (voice.attack * rate) : 1.0f),
          decayFactor_(voice.decay > 0.0f ? std::exp(-1.0f / (voice.decay * rate)) : 0.0f),
          releaseStep_(voice.release > 0.0f ? 1.0f / (voice.release * rate) : 1.0f),
          glideFactor_(voice.glide > 0.0f ? std::exp(-1.0f / (voice.glide * rate)) : 0.0f),
          target_((note.endHertz > 0.0f ? note.endHertz : note.hertz) / rate),
          away_(note.hertz / rate - target_),
          vibratoStep_(kVibratoHertz / rate) {}

    float Next(std::size_t i) {
        const float sample = gain_ * Level(i) * WaveAt(voice_.waveform, phase_);
        float step = target_ + away_;
        if (voice_.vibrato > 0.0f) {
            step *= 1.0f + voice_.vibrato * FastSine(vibratoPhase_);
            vibratoPhase_ = Wrap(vibratoPhase_ + vibratoStep_);
        }
        // Wrap subtracts at most 1, so the phase stays below 1 only while the step does not exceed
        // one cycle per sample.
        phase_ = Wrap(phase_ + step);
        away_ *= glideFactor_;
        return sample;
    }

private:
    // Without a branch: the comparison is unpredictable at audio rates.
    static float Wrap(float phase) { return phase - static_cast<float>(phase >= 1.0f); }

    // Starts at exactly zero, so that a note never begins with a step.
    float Level(std::size_t i) {
        // The release scales the last held level, so a note cut short in its attack fades without
        // a jump. With no held frames that level is still 0 and the note is silent.
        if (i >= held_) {
            release_ = std::max(0.0f, release_ - releaseStep_);
            return heldLevel_ * release_;
        }
        if (attack_ < 1.0f) {
            heldLevel_ = attack_;
            attack_ += attackStep_;
        } else {
            decayPart_ *= decayFactor_;
            heldLevel_ = voice_.sustain + (1.0f - voice_.sustain) * decayPart_;
        }
        return heldLevel_;
    }

    const Voice& voice_;
    std::size_t held_;
    float gain_;
    float attackStep_;
    float decayFactor_;
    float releaseStep_;
    float glideFactor_;
    // In cycles per sample: 440 Hz gliding to 220 Hz at 44000 frames a second starts with 0.005
    // here and 0.005 in away_, which shrinks towards 0.
    float target_;
    float away_;
    float vibratoStep_;
    float phase_ = 0.0f;
    float vibratoPhase_ = 0.0f;
    float attack_ = 0.0f;
    float decayPart_ = 1.0f;
    float heldLevel_ = 0.0f;
    float release_ = 1.0f;
};

std::size_t Frames(double seconds, int rate) {
    // Negative times become 0 before the cast, since converting a negative double to an unsigned
    // type is undefined.
    return static_cast<std::size_t>(std::max(0.0, std::round(seconds * rate)));
}

}  // namespace

double NoteSpan(const Voice& voice, const VoiceNote& note) {
    return note.length + voice.release;
}

std::size_t NoteEnd(int rate, const Voice& voice, const VoiceNote& note) {
    // Rounds the two parts separately, as AddNote does: 1.4 and 1.4 frames make 2, while their sum
    // would round to 3.
    return Frames(note.start, rate) + Frames(NoteSpan(voice, note), rate);
}

void AddNote(std::vector<float>& out, int rate, const Voice& voice, const VoiceNote& note,
             bool wrap) {
    const std::size_t first = Frames(note.start, rate);
    const std::size_t total = Frames(NoteSpan(voice, note), rate);
    if (!wrap && out.size() < first + total)
        out.resize(first + total);
    // Guards the modulo below against a size of zero.
    if (out.empty())
        return;
    NoteState state(voice, note, rate, Frames(note.length, rate));
    std::size_t at = first % out.size();
    for (std::size_t i = 0; i < total; ++i) {
        // A wrapped note longer than the loop passes the same frames again and adds onto itself.
        out[at] += state.Next(i);
        if (++at == out.size())
            at = 0;
    }
}

}  // namespace App
