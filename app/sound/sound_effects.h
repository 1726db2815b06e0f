#pragma once

#include <span>
#include <vector>

#include "engine/audio/pcm.h"

namespace App {

/// The loudest sample of an effect; each asset's volume then sets how loud it plays.
inline constexpr float kEffectPeak = 0.8f;

/// One effect: the name of its Sound_SO asset, how its samples are made, and how it plays.
struct EffectRecipe {
    const char* name;
    std::vector<float> (*make)(int rate);
    float volume;
    /// Largest random pitch shift per play; 0 for effects that are tunes and must stay in key.
    float randPitch;
};

/// Every effect of the game, in a fixed order.
std::span<const EffectRecipe> EffectRecipes();
/// The effect's samples, smoothed and brought to kEffectPeak; they start and end at silence.
Engine::Pcm RenderEffect(const EffectRecipe& recipe, int rate);

}  // namespace App
