#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/pcm.h"
#include "engine/core/data_asset.h"

namespace Engine {

/// A sound held in memory as 16-bit PCM, mono or interleaved stereo. Clips are data assets:
/// the application makes them at start-up and they outlive every scene, so sources hold plain
/// pointers to them.
class AudioClip : public DataAsset {
public:
    AudioClip();

    /// Takes mono samples; values outside [-1, 1] are clipped.
    void SetPcm(const Pcm& pcm);
    /// Takes interleaved 16-bit samples. Throws std::invalid_argument for a rate that is not
    /// positive, a channel count other than 1 or 2, or a sample count that is not a whole number
    /// of frames.
    void SetSamples(int sampleRate, int channels, std::vector<std::int16_t> interleaved);
    /// Makes the clip `frames` long with no samples kept: for a run that nobody hears, where only
    /// the clip's length matters. Samples() is then empty. Throws like SetSamples.
    void SetSilence(int sampleRate, int channels, std::size_t frames);

    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    std::size_t Frames() const {
        return samples_.empty() ? silentFrames_
                                : samples_.size() / static_cast<std::size_t>(channels_);
    }
    /// Seconds at pitch 1.
    float Length() const;
    const std::vector<std::int16_t>& Samples() const { return samples_; }
    /// Differs for every clip and every change of samples, so a backend can cache what it
    /// uploaded under this key and never play stale samples.
    std::uint64_t ContentId() const { return contentId_; }

private:
    int sampleRate_ = 44100;
    int channels_ = 1;
    std::vector<std::int16_t> samples_;
    std::size_t silentFrames_ = 0;
    std::uint64_t contentId_;
};

}  // namespace Engine
