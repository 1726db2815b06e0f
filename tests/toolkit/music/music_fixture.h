#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "support/test_world.h"
#include "toolkit/music/music_manager.h"

namespace AudioTests {

/// A scene object with a looping audio source and a MusicManager playing through it.
struct MusicRig {
    Engine::SceneObject& object;
    Engine::AudioSource& source;
    MusicManager& manager;

    explicit MusicRig(TestSupport::TestWorld& world)
        : object(world.Create("Music")),
          source(object.AddComponent<Engine::AudioSource>()),
          manager(object.AddComponent<MusicManager>()) {
        source.Loop(true);
        manager.audioSource = Engine::Ref<Engine::AudioSource>(source);
    }

    /// Starts `clip` at full volume with no change running.
    void PlayNow(const Engine::AudioClip& clip) {
        source.Clip(&clip);
        source.Play();
        manager.nextClip = &clip;
    }
};

/// A silent clip of `seconds` at 1000 Hz.
inline Engine::AudioClip LongClip(float seconds = 10.0f) {
    Engine::AudioClip clip;
    clip.SetSamples(1000, 1,
                    std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000.0f)));
    return clip;
}

}  // namespace AudioTests
