#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace Engine {

/// Real sound through OpenAL Soft. Opened on the default device it plays in real time; opened
/// as a loopback device it renders the mix into memory instead, one frame's worth of samples
/// at every Advance, which lets tests measure what a player would hear with no sound card.
class OpenAlBackend : public AudioBackend {
public:
    /// Throws AudioDeviceError when no device or context can be opened (no sound card).
    static std::unique_ptr<OpenAlBackend> OpenDefault();
    /// A mono loopback device rendering 32-bit float samples. Throws AudioDeviceError when the
    /// loopback extension or the format is missing.
    static std::unique_ptr<OpenAlBackend> OpenLoopback(int sampleRate = 44100);
    /// Whether OpenLoopback can work here.
    static bool LoopbackAvailable();

    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    std::string_view Name() const override;
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, const AudioClip* clip) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLooping(VoiceId voice, bool loop) override;
    void SetPosition(VoiceId voice, std::optional<glm::vec3> position) override;
    void Play(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    float PlaybackTime(VoiceId voice) const override;
    void SetListener(const ListenerState& listener) override;
    void SetPaused(bool paused) override;
    void Advance(float seconds) override;

    /// Loopback only: renders `frames` samples now and appends them to Rendered().
    void Render(int frames);
    /// Loopback only: every sample rendered so far (mono).
    const std::vector<float>& Rendered() const;
    void ClearRendered();
    /// The device's output rate.
    int SampleRate() const;

    struct Impl;

private:
    explicit OpenAlBackend(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
