/*
 * Computes a group's gain by walking its chain of parents, which Parent keeps free of cycles.
 */
#include "engine/audio/audio_mixer_group.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

void AudioMixerGroup::Volume(float volume) {
    if (!std::isfinite(volume))
        throw std::invalid_argument("AudioMixerGroup: the volume must be finite");
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixerGroup::Parent(AudioMixerGroup* parent) {
    // Checked before the assignment, so a rejected parent leaves the old link in place.
    for (const AudioMixerGroup* at = parent; at; at = at->parent_) {
        if (at == this)
            throw std::invalid_argument("AudioMixerGroup: a group cannot be its own ancestor");
    }
    parent_ = parent;
}

float AudioMixerGroup::EffectiveVolume() const {
    float gain = 1.0f;
    // A group at 0.5 under a parent at 0.5 gives 0.25.
    for (const AudioMixerGroup* at = this; at; at = at->parent_)
        gain *= at->mute_ ? 0.0f : at->volume_;
    return gain;
}

}  // namespace Engine
