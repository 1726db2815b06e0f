/*
 * Ties one audio device to a world and chooses the backend behind it. Sources and listeners reach
 * the device through Of, while start-up code can pick a backend with Install or InstallDefault.
 * That choice has to come before the first Of, which adds a silent system that Install then
 * refuses to replace.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/audio/audio_device.h"
#include "engine/audio/openal_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace Engine {

// Shared so that a source can keep the device alive after this system is gone.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : device_(std::make_shared<AudioDevice>(std::move(backend))) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Of(Engine::World& world) {
    if (auto* system = world.GetSystem<AudioSystem>())
        return *system;
    return world.AddSystem<AudioSystem>(std::make_unique<SilentAudioBackend>());
}

AudioSystem& AudioSystem::Install(Engine::World& world, std::unique_ptr<AudioBackend> backend) {
    if (world.GetSystem<AudioSystem>())
        throw std::logic_error("AudioSystem::Install: the world already has an audio system");
    return world.AddSystem<AudioSystem>(std::move(backend));
}

AudioSystem& AudioSystem::InstallDefault(Engine::World& world, bool silent, Opener open) {
    if (silent)
        return Install(world, std::make_unique<SilentAudioBackend>());
    if (!open)
        open = [] { return std::unique_ptr<AudioBackend>(OpenAlBackend::OpenDefault()); };
    try {
        // Just AudioDeviceError leads to the silent fallback; the std::logic_error Install throws
        // for a world that already has a system still reaches the caller.
        return Install(world, open());
    } catch (const AudioDeviceError& error) {
        Log::Warning(std::string("Audio: ") + error.what() + "; running without sound");
        return Install(world, std::make_unique<SilentAudioBackend>());
    }
}

AudioBackend& AudioSystem::Backend() {
    return device_->Backend();
}

void AudioSystem::MasterVolume(float volume) {
    if (!std::isfinite(volume))
        throw std::invalid_argument("AudioSystem: the master volume must be finite");
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::OnUpdate() {
    // Unscaled time keeps sound at its normal speed when the game's time scale changes.
    device_->Update(masterVolume_, World().Time().UnscaledDeltaTime());
}

void AudioSystem::OnPauseChanged(bool paused) {
    device_->Backend().SetPaused(paused);
}

}  // namespace Engine
