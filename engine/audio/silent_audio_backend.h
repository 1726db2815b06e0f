#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string_view>

#include "engine/audio/audio_backend.h"

namespace Engine {

/// Makes no sound but keeps the books a device would: a playing voice moves through its clip at
/// its pitch as time advances and stops at the end of a clip that does not loop. Used headless
/// and in tests, and when no sound device opens.
class SilentAudioBackend : public AudioBackend {
public:
    struct Voice {
        const AudioClip* clip = nullptr;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool playing = false;
        double time = 0.0;
        std::optional<glm::vec3> position;
    };

    std::string_view Name() const override { return "silent"; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, const AudioClip* clip) override;
    void SetGain(VoiceId voice, float gain) override { At(voice).gain = gain; }
    void SetPitch(VoiceId voice, float pitch) override { At(voice).pitch = pitch; }
    void SetLooping(VoiceId voice, bool loop) override { At(voice).loop = loop; }
    void SetPosition(VoiceId voice, std::optional<glm::vec3> position) override {
        At(voice).position = position;
    }
    void Play(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override { return At(voice).playing; }
    float PlaybackTime(VoiceId voice) const override { return static_cast<float>(At(voice).time); }
    void SetListener(const ListenerState& listener) override { listener_ = listener; }
    void SetPaused(bool paused) override { paused_ = paused; }
    void Advance(float seconds) override;

    /// The books of one voice; throws std::out_of_range for an unknown one.
    const Voice& State(VoiceId voice) const { return At(voice); }
    std::size_t VoiceCount() const { return voices_.size(); }
    const ListenerState& Listener() const { return listener_; }
    bool Paused() const { return paused_; }

private:
    Voice& At(VoiceId voice);
    const Voice& At(VoiceId voice) const;
    static void AdvanceVoice(Voice& voice, double seconds);

    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    ListenerState listener_;
    bool paused_ = false;
};

}  // namespace Engine
