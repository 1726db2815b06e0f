#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class AudioMixerGroup;
}

namespace Veltro::Audio {

class Sound_SO;

/// Plays sound effects: the first play of an effect adds one audio source for it to this
/// manager's object, and every later play restarts that source with a fresh pitch shift.
class AudioManager : public Engine::Component {
public:
    /// The live manager that was created first.
    static inline Engine::Ref<AudioManager> Instance;

    Engine::AudioMixerGroup* output = nullptr;
    /// Every effect that got a source from this manager.
    std::vector<Sound_SO*> soundList;

    /// Plays `snd` through the manager, making its source on first use; without a manager,
    /// nothing happens.
    static void Play(Sound_SO& snd);
    /// Stops the effect's source when there is a manager and the effect has a source.
    static void Stop(Sound_SO& snd);

    void OnCreate() override;
    /// Forgets the sources made here, so that the next play (after a scene change) makes a
    /// fresh one on the manager of that time. The list keeps its entries.
    void OnDestroyed() override;

private:
    void AddNewSound(Sound_SO& snd);
};

}  // namespace Veltro::Audio
