/*
 * Keeps a source's settings and mirrors them to a backend voice that exists from OnCreate until
 * Release. Setters store the value first and push it if there is a voice, so settings made earlier
 * reach the backend through PushAll. The device calls Refresh on each update to push gain and
 * position again.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_system.h"
#include "engine/core/transform.h"

namespace Engine {

namespace {

// Throws before the caller assigns, so a rejected value leaves the old setting. With limits 0 and
// 1, 1.5 becomes 1.
float Checked(float value, float lo, float hi, const char* what) {
    if (!std::isfinite(value))
        throw std::invalid_argument(std::string("AudioSource: the ") + what + " must be finite");
    return std::clamp(value, lo, hi);
}

}  // namespace

// Does nothing if OnDestroyed has already released the voice; it matters for a source freed
// without that call.
AudioSource::~AudioSource() {
    try {
        Release();
    } catch (...) {
        // A backend that fails while giving a voice back cannot be helped from a destructor.
    }
}

void AudioSource::Clip(const AudioClip* clip) {
    clip_ = clip;
    if (voice_)
        device_->Backend().SetClip(voice_, clip_);
}

void AudioSource::Volume(float volume) {
    volume_ = Checked(volume, 0.0f, 1.0f, "volume");
    PushGain();
}

void AudioSource::Pitch(float pitch) {
    pitch_ = Checked(pitch, kMinPitch, kMaxPitch, "pitch");
    if (voice_)
        device_->Backend().SetPitch(voice_, pitch_);
}

void AudioSource::Mute(bool mute) {
    mute_ = mute;
    PushGain();
}

void AudioSource::Loop(bool loop) {
    loop_ = loop;
    if (voice_)
        device_->Backend().SetLooping(voice_, loop_);
}

void AudioSource::Output(AudioMixerGroup* group) {
    output_ = group;
    PushGain();
}

void AudioSource::Spatial(bool spatial) {
    spatial_ = spatial;
    PushPosition();
}

void AudioSource::Play() {
    if (voice_ && IsActiveAndEnabled())
        device_->Backend().Play(voice_);
}

void AudioSource::Stop() {
    if (voice_)
        device_->Backend().Stop(voice_);
}

bool AudioSource::IsPlaying() const {
    return voice_ && device_->Backend().IsPlaying(voice_);
}

float AudioSource::Time() const {
    return voice_ ? device_->Backend().PlaybackTime(voice_) : 0.0f;
}

float AudioSource::EffectiveGain() const {
    const float group = output_ ? output_->EffectiveVolume() : 1.0f;
    // Mute zeroes the gain pushed to the backend but leaves volume_ alone, so unmuting restores
    // it.
    return mute_ ? 0.0f : volume_ * group;
}

void AudioSource::OnCreate() {
    device_ = AudioSystem::Of(World()).Device();
    voice_ = device_->Backend().CreateVoice();
    device_->Add(*this);
    PushAll();
}

void AudioSource::OnEnabled() {
    if (playOnEnable_)
        Play();
}

void AudioSource::OnDisabled() {
    Stop();
}

void AudioSource::OnDestroyed() {
    Release();
}

void AudioSource::Refresh() {
    PushGain();
    PushPosition();
}

// Needs a voice: OnCreate calls it right after making one.
void AudioSource::PushAll() {
    AudioBackend& backend = device_->Backend();
    backend.SetClip(voice_, clip_);
    backend.SetPitch(voice_, pitch_);
    backend.SetLooping(voice_, loop_);
    PushGain();
    PushPosition();
}

void AudioSource::PushGain() {
    if (voice_)
        device_->Backend().SetGain(voice_, EffectiveGain());
}

void AudioSource::PushPosition() {
    if (!voice_)
        return;
    // Left empty for a source that is not spatial, which tells the backend to place it at the
    // listener.
    std::optional<glm::vec3> position;
    if (spatial_)
        position = GetTransform().Position();
    device_->Backend().SetPosition(voice_, position);
}

void AudioSource::Release() {
    // An empty device_ means never created or already released, so a second call does nothing.
    if (!device_)
        return;
    device_->Remove(*this);
    // Both members are cleared before the backend call, so if DestroyVoice throws, the destructor
    // does not try again. The local pointer keeps the device alive until the call returns, even if
    // this source was its last owner.
    const VoiceId voice = std::exchange(voice_, 0);
    std::shared_ptr<AudioDevice> device = std::move(device_);
    device->Backend().DestroyVoice(voice);
}

}  // namespace Engine
