#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/pcm.h"

namespace App {

struct Voice;

/// The loudest sample of an effect; each asset's volume then sets how loud it plays.
inline constexpr float kEffectPeak = 0.8f;

/// What an effect's recipe writes into: its samples, or only how many there will be, so that
/// every clip's length is known before anything is synthesised.
class EffectTake {
public:
    EffectTake(int rate, bool measureOnly) : rate_(rate), measureOnly_(measureOnly) {}

    /// A note on `voice` from `start` seconds, held `length` seconds, gliding from `hertz` to
    /// `endHertz` (0: no glide).
    void Play(const Voice& voice, double start, double length, float hertz, float endHertz = 0.0f,
              float velocity = 1.0f);
    /// A burst of band-limited noise (as NoiseBurst makes) added from the start times `gain`.
    void Noise(double seconds, float decay, float lowCut, float highCut, std::uint32_t seed,
               float gain);
    /// A one-pole low-pass over everything added so far.
    void LowPass(float cutoffHertz);

    std::size_t Frames() const { return measureOnly_ ? frames_ : samples_.size(); }
    std::vector<float>& Samples() { return samples_; }

private:
    int rate_;
    bool measureOnly_;
    std::size_t frames_ = 0;
    std::vector<float> samples_;
};

/// One effect: the name of its Sound_SO asset, how its samples are made, and how it plays.
struct EffectRecipe {
    const char* name;
    void (*make)(EffectTake& take);
    float volume;
    /// Largest random pitch shift per play; 0 for effects that are tunes and must stay in key.
    float randPitch;
};

/// Every effect of the game, in a fixed order.
std::span<const EffectRecipe> EffectRecipes();
/// The effect's samples, smoothed and brought to kEffectPeak; they start and end at silence.
Engine::Pcm RenderEffect(const EffectRecipe& recipe, int rate);
/// The number of samples RenderEffect makes of `recipe` at `rate`, found without making them.
std::size_t EffectFrames(const EffectRecipe& recipe, int rate);

}  // namespace App
