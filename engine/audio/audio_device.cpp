/*
 * Holds plain pointers to the registered sources and listeners, and on Update brings the backend
 * up to date before letting its time move.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"

namespace Engine {

AudioDevice::AudioDevice(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_)
        throw std::invalid_argument("AudioDevice: a backend is required");
}

void AudioDevice::Remove(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioDevice::Remove(AudioListener& listener) {
    std::erase(listeners_, &listener);
}

// Listeners stay in the order they were added, so removing the last one hands hearing back to the
// one before it.
const AudioListener* AudioDevice::ActiveListener() const {
    return listeners_.empty() ? nullptr : listeners_.back();
}

void AudioDevice::Update(float masterVolume, float seconds) {
    for (AudioSource* source : sources_)
        source->Refresh();
    // With no listener registered, the defaults are sent with just the gain filled in.
    ListenerState state;
    if (const AudioListener* listener = ActiveListener()) {
        const Transform& transform = listener->GetTransform();
        state.position = transform.Position();
        state.forward = transform.Forward();
        state.up = transform.Up();
    }
    state.gain = masterVolume;
    backend_->SetListener(state);
    // Comes last so that a rendering backend uses the state just pushed.
    backend_->Advance(seconds);
}

}  // namespace Engine
