#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Engine {
class AssetRegistry;
}

namespace App {

/// Every clip the game plays, made at start-up; owns the clips. It must outlive the world that
/// plays them and the Sound_SO assets that name them.
struct SoundBank {
    static constexpr int kSampleRate = 44100;

    std::vector<std::unique_ptr<Engine::AudioClip>> clips;
    /// Two calm melodic loops for the merge phase.
    std::vector<const Engine::AudioClip*> gridTracks;
    /// Two livelier loops for the arena.
    std::vector<const Engine::AudioClip*> arenaTracks;
};

/// Synthesises the tracks and the effects into `bank`, and adds one Veltro::Audio::Sound_SO
/// per effect to `assets` ("SfxBuy", "SfxNoMoney", "SfxMerge", "SfxShot", "SfxHit", "SfxKill",
/// "SfxCoin", "SfxFood", "SfxCombo", "SfxLevelCleared", "SfxLost") with its clip, volume and
/// pitch variation. The registry owns the assets; the bank owns their clips. Throws
/// Engine::AssetError when one of those names is already taken. Without `renderMusic` the tracks
/// are silent clips of their full length: a run nobody hears skips the costliest part of its
/// start while every fade and loop keeps its timing.
void MakeSoundBank(SoundBank& bank, Engine::AssetRegistry& assets, bool renderMusic = true);

}  // namespace App
