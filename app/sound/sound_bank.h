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

/// Every clip the game plays, made at start-up; owns the clips. It must outlive the world that
/// plays them and the Sound_SO assets that name them.
/// How MakeSoundBank makes the music loops. Every way gives each loop its full length at once,
/// so fades and loop points keep their timing whatever the loops hold yet.
enum class MusicMaking {
    /// Rendered before MakeSoundBank returns.
    AtOnce,
    /// Silent clips that stay silent: for a run that nobody hears.
    Silent,
    /// Silent clips filled by MakeMusicPiece, a short piece a call.
    InPieces,
};

struct SoundBank {
    static constexpr int kSampleRate = 44100;

    /// Makes the next piece of the loops still to render; the merge phase's loops come first.
    /// Returns false once every loop is complete (or none was pending).
    bool MakeMusicPiece();
    bool MusicPending() const { return !pending.empty(); }
    /// Nobody will hear the loops: they stay silent and nothing more is rendered.
    void DropPendingMusic() { pending.clear(); }

    std::vector<std::unique_ptr<Engine::AudioClip>> clips;
    /// Two calm melodic loops for the merge phase.
    std::vector<const Engine::AudioClip*> gridTracks;
    /// Two livelier loops for the arena.
    std::vector<const Engine::AudioClip*> arenaTracks;
    /// Loops rendered in pieces, with the clip each one fills when complete.
    std::vector<std::pair<std::unique_ptr<TrackRenderer>, Engine::AudioClip*>> pending;
};

/// Synthesises the tracks and the effects into `bank`, and adds one Veltro::Audio::Sound_SO
/// per effect to `assets` ("SfxBuy", "SfxNoMoney", "SfxMerge", "SfxShot", "SfxHit", "SfxKill",
/// "SfxCoin", "SfxFood", "SfxCombo", "SfxLevelCleared", "SfxLost") with its clip, volume and
/// pitch variation. The registry owns the assets; the bank owns their clips. Throws
/// Engine::AssetError when one of those names is already taken.
void MakeSoundBank(SoundBank& bank, Engine::AssetRegistry& assets,
                   MusicMaking music = MusicMaking::AtOnce);

}  // namespace App
