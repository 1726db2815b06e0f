/*
 * Registers the listener with its world's audio device while it is enabled.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"

namespace Engine {

AudioListener::~AudioListener() {
    Leave();
}

void AudioListener::OnEnabled() {
    // Leaving first keeps a repeated enable from listing this listener twice.
    Leave();
    device_ = AudioSystem::Of(World()).Device();
    device_->Add(*this);
}

void AudioListener::OnDisabled() {
    Leave();
}

void AudioListener::Leave() {
    if (device_)
        device_->Remove(*this);
    device_.reset();
}

}  // namespace Engine
