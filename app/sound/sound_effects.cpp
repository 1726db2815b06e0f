/*
 * Builds short sound effects from notes, noise bursts and filters. A recipe is a plain function
 * that calls Play, Noise and LowPass on an EffectTake, whose mode decides what they do:
 * RenderEffect passes one that collects samples, EffectFrames one that only keeps the latest end.
 * Both run the same function, so a recipe must make the same calls in either mode, or the measured
 * and rendered lengths differ. Order matters too, since a filter reaches only what was added
 * before it.
 */
#include "app/sound/sound_effects.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/sound/drums.h"
#include "app/sound/dsp.h"
#include "app/sound/voice.h"

namespace App {

namespace {

using Engine::Waveform;

float Key(int key) {
    return Engine::Synth::KeyToHertz(key);
}

// {waveform, level, attack, decay, sustain, release, glide, vibrato}
constexpr Voice kBlip{Waveform::Triangle, 0.3f, 0.003f, 0.05f, 0.5f, 0.03f, 0.0f, 0.0f};
constexpr Voice kBuzz{Waveform::Square, 0.3f, 0.005f, 0.2f, 0.7f, 0.04f, 0.0f, 0.0f};
// With no sustain the level keeps falling while the note is held. The glide is quick: a hold of
// 0.05 s is 3.3 glide times, which leaves about 4% of the gap to the end pitch.
constexpr Voice kPop{Waveform::Sine, 0.8f, 0.002f, 0.04f, 0.0f, 0.04f, 0.015f, 0.0f};
constexpr Voice kPew{Waveform::Square, 0.3f, 0.002f, 0.06f, 0.2f, 0.04f, 0.03f, 0.0f};
constexpr Voice kThud{Waveform::Sine, 0.9f, 0.002f, 0.06f, 0.0f, 0.05f, 0.025f, 0.0f};
constexpr Voice kChirp{Waveform::Triangle, 0.6f, 0.003f, 0.08f, 0.2f, 0.06f, 0.05f, 0.0f};
constexpr Voice kDing{Waveform::Sine, 0.6f, 0.002f, 0.15f, 0.0f, 0.2f, 0.0f, 0.0f};
constexpr Voice kGulp{Waveform::Sine, 0.7f, 0.004f, 0.05f, 0.3f, 0.03f, 0.02f, 0.02f};
constexpr Voice kSparkle{Waveform::Triangle, 0.4f, 0.003f, 0.08f, 0.3f, 0.08f, 0.0f, 0.0f};
constexpr Voice kFanfare{Waveform::Triangle, 0.35f, 0.005f, 0.25f, 0.5f, 0.35f, 0.0f, 0.003f};
constexpr Voice kSigh{Waveform::Triangle, 0.4f, 0.01f, 0.3f, 0.5f, 0.35f, 0.25f, 0.004f};

void Buy(EffectTake& out) {
    out.Play(kBlip, 0.0, 0.05, Key(88));
    out.Play(kBlip, 0.06, 0.08, Key(95));
    out.LowPass(3000.0f);
}

void NoMoney(EffectTake& out) {
    out.Play(kBuzz, 0.0, 0.09, Key(63));
    out.Play(kBuzz, 0.12, 0.14, Key(57));
    out.LowPass(1200.0f);
}

// The pop of the two items meeting, then a tone rising a fifth: played a step higher for every
// level the new item has, so that a higher merge sounds like a higher step.
void Merge(EffectTake& out) {
    out.Play(kPop, 0.0, 0.05, 320.0f, 760.0f);
    out.Play(kPop, 0.0, 0.05, 640.0f, 1520.0f, 0.3f);
    out.Play(kSparkle, 0.05, 0.16, Key(72), Key(79), 0.8f);
    out.Play(kDing, 0.2, 0.2, Key(84), 0.0f, 0.5f);
}

// The sixth rising note starts at 0.45 s and rings until 0.88 s, under the chord that enters at
// 0.56 s. The chord ends last, at 0.56 + 0.6 + 0.35 = 1.51 s, and so sets the length.
void Victory(EffectTake& out) {
    constexpr std::array<int, 6> kRising = {67, 72, 76, 79, 84, 88};
    for (std::size_t i = 0; i < kRising.size(); ++i)
        out.Play(kFanfare, 0.09 * static_cast<double>(i), 0.08, Key(kRising[i]));
    for (int key : {79, 84, 88, 91})
        out.Play(kFanfare, 0.56, 0.6, Key(key), 0.0f, 0.7f);
    out.Play(kSparkle, 0.56, 0.25, Key(96), Key(103), 0.4f);
    out.Play(kDing, 0.8, 0.4, Key(100), 0.0f, 0.3f);
}

void Shot(EffectTake& out) {
    out.Play(kPew, 0.0, 0.09, 1500.0f, 320.0f);
    out.LowPass(3500.0f);
    // Comes after the filter, so the thud stays unfiltered; moved above LowPass it would be dulled
    // along with the pew.
    out.Play(kThud, 0.0, 0.06, 900.0f, 250.0f, 0.3f);
}

void Hit(EffectTake& out) {
    out.Play(kThud, 0.0, 0.1, 170.0f, 55.0f);
    out.Noise(0.05, 0.015f, 100.0f, 900.0f, 11, 0.35f);
}

void Kill(EffectTake& out) {
    out.Play(kChirp, 0.0, 0.14, 900.0f, 180.0f);
    out.Play(kPop, 0.0, 0.04, 500.0f, 1200.0f, 0.5f);
    out.Noise(0.12, 0.04f, 200.0f, 2000.0f, 23, 0.2f);
    out.LowPass(4000.0f);
}

void Coin(EffectTake& out) {
    out.Play(kDing, 0.0, 0.07, Key(83), 0.0f, 0.8f);
    // Starts while the first ding is still fading (0.07 s held plus 0.2 s release ends at 0.27 s),
    // so the two overlap without a gap.
    out.Play(kDing, 0.07, 0.3, Key(88));
    out.Play(kDing, 0.07, 0.3, Key(100), 0.0f, 0.15f);
}

void Food(EffectTake& out) {
    out.Play(kGulp, 0.0, 0.06, 300.0f, 600.0f);
    out.Play(kGulp, 0.09, 0.07, 450.0f, 900.0f);
}

void Combo(EffectTake& out) {
    constexpr std::array<int, 4> kKeys = {84, 88, 91, 96};
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        out.Play(kSparkle, 0.06 * static_cast<double>(i), i + 1 < kKeys.size() ? 0.05 : 0.15,
                 Key(kKeys[i]));
}

void LevelCleared(EffectTake& out) {
    constexpr std::array<int, 4> kRising = {72, 76, 79, 84};
    for (std::size_t i = 0; i < kRising.size(); ++i)
        out.Play(kFanfare, 0.11 * static_cast<double>(i), 0.1, Key(kRising[i]));
    for (int key : {84, 88, 91})
        out.Play(kFanfare, 0.46, 0.5, Key(key), 0.0f, 0.7f);
    out.Play(kDing, 0.46, 0.4, Key(96), 0.0f, 0.25f);
}

void Lost(EffectTake& out) {
    constexpr std::array<int, 3> kFalling = {67, 64, 60};
    for (std::size_t i = 0; i < kFalling.size(); ++i)
        out.Play(kFanfare, 0.18 * static_cast<double>(i), 0.16, Key(kFalling[i]));
    // The glide of 0.25 s is slow against the hold of 0.55 s: 2.2 glide times still leave about
    // 11% of the drop when the release begins, so the fall spans the whole held note.
    out.Play(kSigh, 0.54, 0.55, Key(79), Key(55));
    out.LowPass(2000.0f);
}

// The interface's own: a soft tick for a press, two notes up as a panel opens and down as it
// closes, and a short rising call to arms for FIGHT!.
constexpr Voice kTick{Waveform::Sine, 0.5f, 0.001f, 0.025f, 0.0f, 0.02f, 0.0f, 0.0f};

void Click(EffectTake& out) {
    out.Play(kTick, 0.0, 0.035, Key(84), Key(80));
    out.LowPass(2500.0f);
}

void Open(EffectTake& out) {
    out.Play(kBlip, 0.0, 0.04, Key(72));
    out.Play(kBlip, 0.05, 0.07, Key(79));
    out.LowPass(2200.0f);
}

void Close(EffectTake& out) {
    out.Play(kBlip, 0.0, 0.04, Key(79));
    out.Play(kBlip, 0.05, 0.07, Key(72));
    out.LowPass(2200.0f);
}

void Fight(EffectTake& out) {
    constexpr std::array<int, 3> kCall = {67, 72, 79};
    for (std::size_t i = 0; i < kCall.size(); ++i)
        out.Play(kFanfare, 0.08 * static_cast<double>(i), i + 1 < kCall.size() ? 0.06 : 0.22,
                 Key(kCall[i]));
    out.Noise(0.08, 0.03f, 80.0f, 600.0f, 31, 0.25f);
    out.LowPass(3000.0f);
}

// The size is written out, so a row taken away without lowering it would leave an entry whose make
// is null, and RenderEffect and EffectFrames call make unchecked.
constexpr std::array<EffectRecipe, 16> kRecipes = {{
    {"SfxBuy", Buy, 0.7f, 0.05f},
    {"SfxNoMoney", NoMoney, 0.6f, 0.0f},
    {"SfxMerge", Merge, 0.8f, 0.0f},
    {"SfxShot", Shot, 0.45f, 0.15f},
    {"SfxHit", Hit, 0.7f, 0.15f},
    {"SfxKill", Kill, 0.75f, 0.1f},
    {"SfxCoin", Coin, 0.6f, 0.05f},
    {"SfxFood", Food, 0.7f, 0.1f},
    {"SfxCombo", Combo, 0.8f, 0.0f},
    {"SfxLevelCleared", LevelCleared, 0.9f, 0.0f},
    {"SfxLost", Lost, 0.9f, 0.0f},
    {"SfxVictory", Victory, 0.9f, 0.0f},
    {"SfxClick", Click, 0.5f, 0.0f},
    {"SfxOpen", Open, 0.55f, 0.0f},
    {"SfxClose", Close, 0.55f, 0.0f},
    {"SfxFight", Fight, 0.8f, 0.0f},
}};

}  // namespace

// NoteEnd gives the size AddNote grows the buffer to, which keeps both modes in step. The maximum
// is needed because a later call may end sooner: Victory's last ding ends at 1.4 s, the chord
// before it at 1.51 s.
void EffectTake::Play(const Voice& voice, double start, double length, float hertz, float endHertz,
                      float velocity) {
    const VoiceNote note{start, length, hertz, endHertz, velocity};
    if (measureOnly_)
        frames_ = std::max(frames_, NoteEnd(rate_, voice, note));
    else
        AddNote(samples_, rate_, voice, note, false);
}

void EffectTake::Noise(double seconds, float decay, float lowCut, float highCut, std::uint32_t seed,
                       float gain) {
    // Only the duration affects the length, so measuring ignores the decay, cuts, seed and gain.
    if (measureOnly_)
        frames_ = std::max(frames_, NoiseBurstFrames(rate_, seconds));
    else
        MixInto(samples_, NoiseBurst(rate_, seconds, decay, lowCut, highCut, seed), gain);
}

void EffectTake::LowPass(float cutoffHertz) {
    // Measuring has no samples to filter and counts on the filter leaving the length alone. The
    // App:: is needed because this member hides the free function of the same name.
    if (!measureOnly_)
        App::LowPass(samples_, rate_, cutoffHertz, false);
}

std::span<const EffectRecipe> EffectRecipes() {
    return kRecipes;
}

Engine::Pcm RenderEffect(const EffectRecipe& recipe, int rate) {
    EffectTake take(rate, false);
    recipe.make(take);
    Engine::Pcm pcm{rate, std::move(take.Samples())};
    // Runs last, once overlaps and filters have settled the peak. Levels, velocities and noise
    // gains therefore set only the balance inside an effect: halving them all would not make it
    // quieter.
    NormalizePeak(pcm.samples, kEffectPeak);
    return pcm;
}

std::size_t EffectFrames(const EffectRecipe& recipe, int rate) {
    EffectTake take(rate, true);
    recipe.make(take);
    return take.Frames();
}

}  // namespace App
