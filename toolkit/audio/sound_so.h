#pragma once

#include <string>

#include "engine/core/data_asset.h"
#include "toolkit/audio/sound.h"

namespace Veltro::Audio {

/// A sound effect as a shared asset: its clip and volume, and a pitch that each play shifts by
/// a random amount so that repeats do not sound identical.
class Sound_SO : public Engine::DataAsset {
public:
    Sound sound;
    float pitch = 1.0f;
    /// The largest random shift of the pitch, either way.
    float randPitch = 0.2f;
    /// Not used by playback.
    float pitchDecay = 0.25f;
    /// Not used by playback.
    float pitchJump = 0.2f;

    /// Draws a shift from [-randPitch, randPitch] (the world's Random; nothing is drawn when
    /// randPitch is 0) and gives the source the pitch plus it; the source keeps it within its
    /// range. Does not start playback, and does nothing while the effect has no source.
    void Play();
    /// The shift drawn at the last play.
    float PitchOffset() const { return pitchOffset_; }

    /// Editor moment: copies the clip and volume into the effect's source again, if it has one.
    void OnEdited();

    /// Fields: "sound" {"name", "clip" (the name of an AudioClip asset), "volume", "pitch",
    /// "loop"}, "pitch", "randPitch", "pitchDecay", "pitchJump".
    void LoadFields(const nlohmann::json& fields) override;
    void Resolve(Engine::AssetRegistry& registry) override;

private:
    float pitchOffset_ = 0.0f;
    std::string clipName_;
};

}  // namespace Veltro::Audio
