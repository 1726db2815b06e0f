#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace Engine {

class AudioListener;
class AudioSource;

/// A backend and the sources and listeners that use it. Sources share ownership, so a source
/// that outlives its world's systems (one never started, freed with its scene) can still give
/// its voice back.
class AudioDevice {
public:
    explicit AudioDevice(std::unique_ptr<AudioBackend> backend);

    AudioBackend& Backend() { return *backend_; }

    void Add(AudioSource& source) { sources_.push_back(&source); }
    void Remove(AudioSource& source);
    /// The listener heard through is the one enabled last that is still enabled.
    void Add(AudioListener& listener) { listeners_.push_back(&listener); }
    void Remove(AudioListener& listener);
    const AudioListener* ActiveListener() const;

    /// Pushes what may have changed without the sources' knowledge (mixer groups, positions)
    /// and the listener, then lets the backend's clock move.
    void Update(float masterVolume, float seconds);

private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
};

}  // namespace Engine
