#pragma once

#include <functional>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/world_system.h"

namespace Engine {

class AudioDevice;
class World;

/// The world's sound: one backend that every AudioSource and AudioListener of the world uses.
/// Each frame, after the tweens, it pushes mixer-group and position changes and moves the
/// backend's clock by the frame's real (unscaled) time.
class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    /// The AudioSystem of `world`; a silent one is added on first use, so every world can play.
    static AudioSystem& Of(Engine::World& world);
    /// Adds an AudioSystem over `backend`. Throws std::logic_error when the world already has
    /// one (sources may already be bound to it).
    static AudioSystem& Install(Engine::World& world, std::unique_ptr<AudioBackend> backend);
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;
    /// Opens the sound device (by default OpenAL's default device) unless `silent`; when that
    /// throws AudioDeviceError, installs the silent backend and logs one warning line saying why.
    static AudioSystem& InstallDefault(Engine::World& world, bool silent, Opener open = {});

    AudioBackend& Backend();
    const std::shared_ptr<AudioDevice>& Device() const { return device_; }

    float MasterVolume() const { return masterVolume_; }
    /// Scales everything heard; clamped to [0, 1]. Throws std::invalid_argument if not finite.
    void MasterVolume(float volume);

    void OnUpdate() override;
    void OnPauseChanged(bool paused) override;

private:
    std::shared_ptr<AudioDevice> device_;
    float masterVolume_ = 1.0f;
};

}  // namespace Engine
