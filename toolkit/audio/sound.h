#pragma once

#include <string>

#include "engine/core/ref.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Veltro::Audio {

/// One effect as authored inside a Sound_SO.
struct Sound {
    /// A label for the author; playback does not use it.
    std::string name;
    const Engine::AudioClip* clip = nullptr;
    float volume = 1.0f;
    /// Not used by playback: the asset's own pitch is.
    float pitch = 1.0f;
    /// Not used by playback.
    bool loop = false;
    /// The source made for this effect at run time, on the audio manager's object; not authored.
    Engine::Ref<Engine::AudioSource> source;
};

}  // namespace Veltro::Audio
