#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "app/sound/track_render.h"
#include "engine/audio/audio_clip.h"

namespace Engine {
class AssetRegistry;
}

namespace App {

/// How MakeSoundBank makes the music loops and the effects. Every way gives each clip its full
/// length at once, so fades, loop points and the ends of effects keep their timing whatever the
/// clips hold yet.
enum class SoundMaking {
    /// Everything rendered before MakeSoundBank returns.
    AtOnce,
    /// Silent clips that stay silent: for a run that nobody hears.
    Silent,
    /// Nothing rendered yet: MakeNextPiece makes the effects one a call and then the loops a
    /// short piece a call, and an effect asked for its samples before its turn (a device
    /// taking it to play) is made there and then, so that it is never late.
    Later,
};

/// Every clip the game plays; owns the clips. It must outlive the world that plays them and the
/// Sound_SO assets that name them.
struct SoundBank {
    static constexpr int kSampleRate = 44100;

    /// Makes the next effect still to make or, once they are all made, the next piece of the
    /// loops still to render (the merge phase's loops first). Returns false once nothing is
    /// left (or nothing was pending).
    bool MakeNextPiece();
    bool Pending() const { return nextEffect < effects.size() || !pending.empty(); }
    /// Nobody will hear the bank: the loops stay silent, the effects still to make become silent
    /// clips of their lengths, and nothing more is synthesised.
    void DropPending();

    std::vector<std::unique_ptr<Engine::AudioClip>> clips;
    /// Two calm melodic loops for the merge phase.
    std::vector<const Engine::AudioClip*> gridTracks;
    /// Two livelier loops for the arena.
    std::vector<const Engine::AudioClip*> arenaTracks;
    /// Loops rendered in pieces, with the clip each one fills when complete.
    std::vector<std::pair<std::unique_ptr<TrackRenderer>, Engine::AudioClip*>> pending;
    /// The effects' clips in the order they are made in, from `nextEffect` on still to make
    /// unless a device already asked for them.
    std::vector<Engine::AudioClip*> effects;
    std::size_t nextEffect = 0;
};

/// Synthesises the tracks and the effects into `bank` (or leaves them for later or silent, as
/// `making` says), and adds one Veltro::Audio::Sound_SO per effect to `assets` ("SfxBuy",
/// "SfxNoMoney", "SfxMerge", "SfxShot", "SfxHit", "SfxKill", "SfxCoin", "SfxFood", "SfxCombo",
/// "SfxLevelCleared", "SfxLost", "SfxVictory") with its clip, volume and pitch variation. The
/// registry owns the assets; the bank owns their clips. Throws Engine::AssetError when one of those
/// names is already taken.
void MakeSoundBank(SoundBank& bank, Engine::AssetRegistry& assets,
                   SoundMaking making = SoundMaking::AtOnce);

}  // namespace App
