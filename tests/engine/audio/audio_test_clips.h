#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace AudioTests {

/// A silent mono clip of `frames` samples at 1000 Hz, so lengths read as whole milliseconds.
inline Engine::AudioClip MakeClip(int frames, const char* name = "clip") {
    Engine::AudioClip clip;
    clip.name = name;
    clip.SetSamples(1000, 1, std::vector<std::int16_t>(static_cast<std::size_t>(frames)));
    return clip;
}

}  // namespace AudioTests
