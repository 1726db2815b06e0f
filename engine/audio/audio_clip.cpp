/*
 * Holds a clip's format, length and samples, which can be set directly, left out or made later.
 * The setters all go through SetSamples, which validates, resets the earlier state and gives a new
 * content id; SetSilence and SetPcmOnDemand then add their part.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

std::uint64_t NextContentId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

std::int16_t ToInt16(float sample) {
    // NaN and infinities become silence. Scaling by 32767 keeps both signs even: 1 gives 32767 and
    // -1 gives -32767.
    const float clipped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    return static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
}

std::vector<std::int16_t> Converted(const Pcm& pcm) {
    std::vector<std::int16_t> converted(pcm.samples.size());
    std::transform(pcm.samples.begin(), pcm.samples.end(), converted.begin(), ToInt16);
    return converted;
}

}  // namespace

AudioClip::AudioClip() : contentId_(NextContentId()) {}

void AudioClip::SetPcm(const Pcm& pcm) {
    SetSamples(pcm.sampleRate, 1, Converted(pcm));
}

void AudioClip::SetSamples(int sampleRate, int channels, std::vector<std::int16_t> interleaved) {
    // All checks come before the first assignment, so a call that throws leaves the clip as it
    // was.
    if (sampleRate <= 0)
        throw std::invalid_argument("AudioClip: the sample rate must be positive");
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("AudioClip: only mono and stereo clips are supported");
    if (interleaved.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip: the samples are not a whole number of frames");
    sampleRate_ = sampleRate;
    channels_ = channels;
    make_ = nullptr;
    samples_ = std::move(interleaved);
    // A frame is one sample per channel: 6 stereo samples make 3 frames.
    frames_ = samples_.size() / static_cast<std::size_t>(channels);
    released_ = false;
    contentId_ = NextContentId();
}

void AudioClip::SetSilence(int sampleRate, int channels, std::size_t frames) {
    SetSamples(sampleRate, channels, {});
    // Set afterwards, since SetSamples has just counted 0 frames from the empty list.
    frames_ = frames;
}

void AudioClip::SetPcmOnDemand(int sampleRate, std::size_t frames, std::function<Pcm()> make) {
    SetSilence(sampleRate, 1, frames);
    // Has to follow SetSilence, which clears any maker through SetSamples.
    make_ = std::move(make);
}

void AudioClip::MakeSamples() const {
    if (!make_)
        return;
    // Taken out first: the maker runs once, also when it throws.
    const std::function<Pcm()> make = std::move(make_);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    make_ = nullptr;
    const Pcm pcm = make();
    // The length and rate may already have been read by callers, so the samples have to match
    // them.
    if (pcm.sampleRate != sampleRate_ || pcm.samples.size() != frames_)
        throw std::logic_error("AudioClip: the samples made on demand for \"" + name +
                               "\" differ from the rate or length promised");
    // The content id stays: these are the samples it stood for from the start.
    samples_ = Converted(pcm);
}

void AudioClip::ReleaseSamples() const {
    // A maker still waiting is dropped as well, so released samples are not made later.
    make_ = nullptr;
    // Swapping with a temporary gives the memory back; clear() would keep the capacity.
    std::vector<std::int16_t>().swap(samples_);
    released_ = true;
}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(Frames()) / static_cast<double>(sampleRate_));
}

}  // namespace Engine
