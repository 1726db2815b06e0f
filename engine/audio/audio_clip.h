#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
    /// Makes the clip `frames` long at once and its mono samples only when they are first asked
    /// for: the first Samples() (or MakeSamples()) runs `make` once and takes what it gives as
    /// SetPcm does. For a sound that a run may never play: a device backend asks for the
    /// samples when it first takes the clip, the silent backend never does. Throws like
    /// SetSilence; the asking throws std::logic_error when `make` gives another rate or length.
    void SetPcmOnDemand(int sampleRate, std::size_t frames, std::function<Pcm()> make);
    /// Whether samples set on demand are still to be made.
    bool SamplesOnDemand() const { return static_cast<bool>(make_); }
    /// Makes samples set on demand now; does nothing for any other clip.
    void MakeSamples() const;

    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    /// Also kept once the samples are released.
    std::size_t Frames() const { return frames_; }
    /// Seconds at pitch 1.
    float Length() const;
    /// Empty while a clip of known length is still being made, for SetSilence, and once the
    /// samples are released. Makes samples set on demand first.
    const std::vector<std::int16_t>& Samples() const {
        if (make_)
            MakeSamples();
        return samples_;
    }
    /// Differs for every clip and every change of samples, so a backend can cache what it
    /// uploaded under this key and never play stale samples. Releasing keeps it.
    std::uint64_t ContentId() const { return contentId_; }

    /// Lets a device backend free the samples once it holds its own copy of them: the clip
    /// keeps its length and content id, so backends that already hold the samples go on
    /// playing it. Off by default, for clips whose samples are read again or played on more
    /// than one device.
    void SetReleaseAfterUpload(bool release) { releaseAfterUpload_ = release; }
    bool ReleasesAfterUpload() const { return releaseAfterUpload_; }
    /// Frees the samples (the clip's only copy of them). The samples are a cache of what a
    /// device already holds, hence const; setting new samples makes the clip whole again.
    void ReleaseSamples() const;
    bool SamplesReleased() const { return released_; }

private:
    int sampleRate_ = 44100;
    int channels_ = 1;
    mutable std::vector<std::int16_t> samples_;
    mutable std::function<Pcm()> make_;
    std::size_t frames_ = 0;
    mutable bool released_ = false;
    bool releaseAfterUpload_ = false;
    std::uint64_t contentId_;
};

}  // namespace Engine
