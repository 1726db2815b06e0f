#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace Engine {

class AudioClip;
class AudioDevice;
class AudioMixerGroup;

/// Plays one clip at a time through its world's AudioSystem. Settings may be made at any time;
/// playing needs the source to be created, enabled and on an active object. Disabling it stops
/// it; enabling it plays its clip again when PlayOnEnable is set.
class AudioSource : public Component {
public:
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 3.0f;

    ~AudioSource() override;

    const AudioClip* Clip() const { return clip_; }
    /// Stops the source and gives it `clip` (nullptr: none). The clip must outlive the source.
    void Clip(const AudioClip* clip);
    float Volume() const { return volume_; }
    /// Clamped to [0, 1]. Throws std::invalid_argument for a value that is not finite.
    void Volume(float volume);
    float Pitch() const { return pitch_; }
    /// Playback speed; clamped to [kMinPitch, kMaxPitch]. Throws std::invalid_argument for a
    /// value that is not finite.
    void Pitch(float pitch);
    bool Mute() const { return mute_; }
    /// A muted source keeps playing (and its time keeps moving) but is not heard.
    void Mute(bool mute);
    bool Loop() const { return loop_; }
    void Loop(bool loop);
    AudioMixerGroup* Output() const { return output_; }
    void Output(AudioMixerGroup* group);
    bool PlayOnEnable() const { return playOnEnable_; }
    void PlayOnEnable(bool play) { playOnEnable_ = play; }
    bool Spatial() const { return spatial_; }
    /// A spatial source is heard from its transform's position; otherwise as if at the listener.
    void Spatial(bool spatial);

    /// Starts the clip from its beginning (restarting it when it plays). Does nothing while the
    /// source is not created, disabled, or on an inactive object.
    void Play();
    void Stop();
    bool IsPlaying() const;
    /// Seconds into the clip; 0 when stopped.
    float Time() const;
    /// Volume x mute x the output group's chain: the gain the backend is given.
    float EffectiveGain() const;

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    /// Called by the device each frame: pushes what can change behind the source's back.
    void Refresh();

private:
    void PushAll();
    void PushGain();
    void PushPosition();
    void Release();

    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnEnable_ = false;
    bool spatial_ = false;
    AudioMixerGroup* output_ = nullptr;
    std::shared_ptr<AudioDevice> device_;
    VoiceId voice_ = 0;
};

}  // namespace Engine
