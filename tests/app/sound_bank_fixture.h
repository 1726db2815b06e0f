#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/sound/sound_bank.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/data_asset.h"

namespace AppTest {

/// The game's synthesised music and effects with the assets that name them.
struct SoundBankFixture {
    App::SoundBank bank;
    Engine::AssetRegistry assets;
    SoundBankFixture() { App::MakeSoundBank(bank, assets); }
};

/// Made once and shared by every test, as the game shares its assets across scenes: the whole
/// bank takes a fraction of a second to synthesise.
inline SoundBankFixture& Sounds() {
    static SoundBankFixture made;
    return made;
}

/// The samples of `clip` in -1..1, from the fraction `from` of its length to the fraction `to`.
inline std::vector<float> Samples(const Engine::AudioClip& clip, float from = 0.0f,
                                  float to = 1.0f) {
    const std::vector<std::int16_t>& all = clip.Samples();
    const auto begin = static_cast<std::size_t>(from * static_cast<float>(all.size()));
    const auto end = static_cast<std::size_t>(to * static_cast<float>(all.size()));
    std::vector<float> samples;
    samples.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i)
        samples.push_back(static_cast<float>(all[i]) / 32767.0f);
    return samples;
}

}  // namespace AppTest
