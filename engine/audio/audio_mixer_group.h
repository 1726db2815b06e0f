#pragma once

#include "engine/core/data_asset.h"

namespace Engine {

/// A bus that sources send their output through: its volume and mute apply to every source
/// routed to it and to the groups below it. Groups are data assets, so they outlive scenes.
class AudioMixerGroup : public DataAsset {
public:
    float Volume() const { return volume_; }
    /// Clamped to [0, 1]; throws std::invalid_argument for a value that is not finite.
    void Volume(float volume);
    bool Mute() const { return mute_; }
    void Mute(bool mute) { mute_ = mute; }

    AudioMixerGroup* Parent() const { return parent_; }
    /// Throws std::invalid_argument when the group would become its own ancestor.
    void Parent(AudioMixerGroup* parent);

    /// The gain this group and its ancestors apply together (0 when any of them is muted).
    float EffectiveVolume() const;

private:
    float volume_ = 1.0f;
    bool mute_ = false;
    AudioMixerGroup* parent_ = nullptr;
};

}  // namespace Engine
