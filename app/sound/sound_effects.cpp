#include "app/sound/sound_effects.h"

#include <array>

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
constexpr Voice kPop{Waveform::Sine, 0.8f, 0.002f, 0.04f, 0.0f, 0.04f, 0.015f, 0.0f};
constexpr Voice kPew{Waveform::Square, 0.3f, 0.002f, 0.06f, 0.2f, 0.04f, 0.03f, 0.0f};
constexpr Voice kThud{Waveform::Sine, 0.9f, 0.002f, 0.06f, 0.0f, 0.05f, 0.025f, 0.0f};
constexpr Voice kChirp{Waveform::Triangle, 0.6f, 0.003f, 0.08f, 0.2f, 0.06f, 0.05f, 0.0f};
constexpr Voice kDing{Waveform::Sine, 0.6f, 0.002f, 0.15f, 0.0f, 0.2f, 0.0f, 0.0f};
constexpr Voice kGulp{Waveform::Sine, 0.7f, 0.004f, 0.05f, 0.3f, 0.03f, 0.02f, 0.02f};
constexpr Voice kSparkle{Waveform::Triangle, 0.4f, 0.003f, 0.08f, 0.3f, 0.08f, 0.0f, 0.0f};
constexpr Voice kFanfare{Waveform::Triangle, 0.35f, 0.005f, 0.25f, 0.5f, 0.35f, 0.0f, 0.003f};
constexpr Voice kSigh{Waveform::Triangle, 0.4f, 0.01f, 0.3f, 0.5f, 0.35f, 0.25f, 0.004f};

void Play(std::vector<float>& out, int rate, const Voice& voice, double start, double length,
          float hertz, float endHertz = 0.0f, float velocity = 1.0f) {
    AddNote(out, rate, voice, VoiceNote{start, length, hertz, endHertz, velocity}, false);
}

std::vector<float> Buy(int rate) {
    std::vector<float> out;
    Play(out, rate, kBlip, 0.0, 0.05, Key(88));
    Play(out, rate, kBlip, 0.06, 0.08, Key(95));
    LowPass(out, rate, 3000.0f, false);
    return out;
}

std::vector<float> NoMoney(int rate) {
    std::vector<float> out;
    Play(out, rate, kBuzz, 0.0, 0.09, Key(63));
    Play(out, rate, kBuzz, 0.12, 0.14, Key(57));
    LowPass(out, rate, 1200.0f, false);
    return out;
}

std::vector<float> Merge(int rate) {
    std::vector<float> out;
    Play(out, rate, kPop, 0.0, 0.05, 320.0f, 760.0f);
    Play(out, rate, kPop, 0.0, 0.05, 640.0f, 1520.0f, 0.3f);
    return out;
}

std::vector<float> Shot(int rate) {
    std::vector<float> out;
    Play(out, rate, kPew, 0.0, 0.09, 1500.0f, 320.0f);
    LowPass(out, rate, 3500.0f, false);
    Play(out, rate, kThud, 0.0, 0.06, 900.0f, 250.0f, 0.3f);
    return out;
}

std::vector<float> Hit(int rate) {
    std::vector<float> out;
    Play(out, rate, kThud, 0.0, 0.1, 170.0f, 55.0f);
    MixInto(out, NoiseBurst(rate, 0.05, 0.015f, 100.0f, 900.0f, 11), 0.35f);
    return out;
}

std::vector<float> Kill(int rate) {
    std::vector<float> out;
    Play(out, rate, kChirp, 0.0, 0.14, 900.0f, 180.0f);
    Play(out, rate, kPop, 0.0, 0.04, 500.0f, 1200.0f, 0.5f);
    MixInto(out, NoiseBurst(rate, 0.12, 0.04f, 200.0f, 2000.0f, 23), 0.2f);
    LowPass(out, rate, 4000.0f, false);
    return out;
}

std::vector<float> Coin(int rate) {
    std::vector<float> out;
    Play(out, rate, kDing, 0.0, 0.07, Key(83), 0.0f, 0.8f);
    Play(out, rate, kDing, 0.07, 0.3, Key(88));
    Play(out, rate, kDing, 0.07, 0.3, Key(100), 0.0f, 0.15f);
    return out;
}

std::vector<float> Food(int rate) {
    std::vector<float> out;
    Play(out, rate, kGulp, 0.0, 0.06, 300.0f, 600.0f);
    Play(out, rate, kGulp, 0.09, 0.07, 450.0f, 900.0f);
    return out;
}

std::vector<float> Combo(int rate) {
    std::vector<float> out;
    constexpr std::array<int, 4> kKeys = {84, 88, 91, 96};
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        Play(out, rate, kSparkle, 0.06 * static_cast<double>(i), i + 1 < kKeys.size() ? 0.05 : 0.15,
             Key(kKeys[i]));
    return out;
}

std::vector<float> LevelCleared(int rate) {
    std::vector<float> out;
    constexpr std::array<int, 4> kRising = {72, 76, 79, 84};
    for (std::size_t i = 0; i < kRising.size(); ++i)
        Play(out, rate, kFanfare, 0.11 * static_cast<double>(i), 0.1, Key(kRising[i]));
    for (int key : {84, 88, 91})
        Play(out, rate, kFanfare, 0.46, 0.5, Key(key), 0.0f, 0.7f);
    Play(out, rate, kDing, 0.46, 0.4, Key(96), 0.0f, 0.25f);
    return out;
}

std::vector<float> Lost(int rate) {
    std::vector<float> out;
    constexpr std::array<int, 3> kFalling = {67, 64, 60};
    for (std::size_t i = 0; i < kFalling.size(); ++i)
        Play(out, rate, kFanfare, 0.18 * static_cast<double>(i), 0.16, Key(kFalling[i]));
    Play(out, rate, kSigh, 0.54, 0.55, Key(59), Key(55));
    LowPass(out, rate, 2000.0f, false);
    return out;
}

constexpr std::array<EffectRecipe, 11> kRecipes = {{
    {"SfxBuy", Buy, 0.7f, 0.05f},
    {"SfxNoMoney", NoMoney, 0.6f, 0.0f},
    {"SfxMerge", Merge, 0.8f, 0.1f},
    {"SfxShot", Shot, 0.45f, 0.15f},
    {"SfxHit", Hit, 0.7f, 0.15f},
    {"SfxKill", Kill, 0.75f, 0.1f},
    {"SfxCoin", Coin, 0.6f, 0.05f},
    {"SfxFood", Food, 0.7f, 0.1f},
    {"SfxCombo", Combo, 0.8f, 0.0f},
    {"SfxLevelCleared", LevelCleared, 0.9f, 0.0f},
    {"SfxLost", Lost, 0.9f, 0.0f},
}};

}  // namespace

std::span<const EffectRecipe> EffectRecipes() {
    return kRecipes;
}

Engine::Pcm RenderEffect(const EffectRecipe& recipe, int rate) {
    Engine::Pcm pcm{rate, recipe.make(rate)};
    NormalizePeak(pcm.samples, kEffectPeak);
    return pcm;
}

}  // namespace App
