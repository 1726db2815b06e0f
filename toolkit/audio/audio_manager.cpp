/*
 * Gives an effect its audio source at first play and keeps it in the effect, so later plays reuse
 * it. The static calls work through the shared Instance, and soundList remembers which effects to
 * clear at destruction.
 */
#include "toolkit/audio/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/process_state.h"
#include "engine/core/scene_object.h"
#include "toolkit/audio/sound_so.h"

namespace Veltro::Audio {

void AudioManager::Play(Sound_SO& snd) {
    if (!Instance)
        return;
    if (!snd.sound.source)
        Instance->AddNewSound(snd);
    // This only sets a fresh pitch on the source, so it needs the source to exist and comes before
    // playback starts.
    snd.Play();
    snd.sound.source->Play();
}

void AudioManager::Stop(Sound_SO& snd) {
    if (Instance && snd.sound.source)
        snd.sound.source->Stop();
}

void AudioManager::OnCreate() {
    // A later manager leaves a live Instance in place.
    if (Instance)
        return;
    Instance = Engine::Ref<AudioManager>(*this);
    Engine::ProcessState::Register("Veltro.Audio.AudioManager.Instance", [] { Instance.Reset(); });
}

void AudioManager::OnDestroyed() {
    for (Sound_SO* snd : soundList) {
        // Only this manager's sources: an effect already moved to another manager keeps its own.
        Engine::AudioSource* source = snd->sound.source.TryGet();
        if (!source || &source->Object() == &Object())
            snd->sound.source.Reset();
    }
}

void AudioManager::AddNewSound(Sound_SO& snd) {
    auto& source = Object().AddComponent<Engine::AudioSource>();
    source.Clip(snd.sound.clip);
    source.Volume(snd.sound.volume);
    source.Output(output);
    snd.sound.source = Engine::Ref<Engine::AudioSource>(source);
    soundList.push_back(&snd);
}

}  // namespace Veltro::Audio
