/*
 * Forwards play and stop requests to the static audio manager calls, so the emitter holds no
 * playback state and needs no reference to a manager.
 */
#include "toolkit/audio/sound_emitter.h"

#include "toolkit/audio/audio_manager.h"
#include "toolkit/audio/sound_so.h"

namespace Veltro::Audio {

void SoundEmitter::PlaySound(Sound_SO& snd) {
    AudioManager::Play(snd);
}

void SoundEmitter::StopSound(Sound_SO& snd) {
    AudioManager::Stop(snd);
}

void SoundEmitter::OnEnabled() {
    if (autoPlay)
        AudioManager::Play(*autoPlay);
}

}  // namespace Veltro::Audio
