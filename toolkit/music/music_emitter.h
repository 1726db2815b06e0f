#pragma once

#include "engine/core/component.h"

namespace Engine {
class AudioClip;
}

/// Gives the music manager its scene's track when the scene starts.
class MusicEmitter : public Engine::Component {
public:
    const Engine::AudioClip* musicClip = nullptr;

    /// With a manager and a clip, changes the music to the clip; otherwise keeps the music.
    void OnStart() override;
};
