#pragma once

#include <vector>

namespace Engine {

/// Mono floating-point samples, nominally in [-1, 1], at a sample rate: what the synthesiser
/// makes and an AudioClip takes.
struct Pcm {
    int sampleRate = 44100;
    std::vector<float> samples;

    float Seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
};

}  // namespace Engine
