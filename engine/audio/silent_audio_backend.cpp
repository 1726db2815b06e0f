/*
 * Tracks playback as numbers alone: each voice is a map entry whose time moves only when Advance
 * is called. Callers create a voice, give it a clip and then play it, because Play on a voice
 * without a clip leaves it stopped. Calls that take a voice id look it up first and throw for an
 * unknown one.
 */
#include "engine/audio/silent_audio_backend.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/audio/audio_clip.h"

namespace Engine {

VoiceId SilentAudioBackend::CreateVoice() {
    const VoiceId id = nextId_++;
    voices_.emplace(id, Voice{});
    return id;
}

void SilentAudioBackend::DestroyVoice(VoiceId voice) {
    if (voices_.erase(voice) == 0)
        throw std::out_of_range("SilentAudioBackend: unknown voice " + std::to_string(voice));
}

void SilentAudioBackend::SetClip(VoiceId voice, const AudioClip* clip) {
    Voice& state = At(voice);
    // Only the pointer is kept and AdvanceVoice reads through it, so the clip must outlive its
    // playback here.
    state.clip = clip;
    state.playing = false;
    state.time = 0.0;
}

void SilentAudioBackend::Play(VoiceId voice) {
    Voice& state = At(voice);
    state.time = 0.0;
    // Refusing an empty clip also keeps the length given to fmod in AdvanceVoice from being zero.
    state.playing = state.clip != nullptr && state.clip->Frames() > 0;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    Voice& state = At(voice);
    state.playing = false;
    state.time = 0.0;
}

void SilentAudioBackend::Advance(float seconds) {
    // Written as a negated test so that NaN is turned away too.
    if (paused_ || !(seconds > 0.0f))
        return;
    for (auto& [id, voice] : voices_)
        AdvanceVoice(voice, seconds);
}

void SilentAudioBackend::AdvanceVoice(Voice& voice, double seconds) {
    if (!voice.playing)
        return;
    const double length = voice.clip->Length();
    voice.time += seconds * voice.pitch;
    if (voice.time < length)
        return;
    if (voice.loop) {
        // Keeps the overshoot: in a 2 s clip, 1.9 s plus 0.3 s wraps to 0.2 s.
        voice.time = std::fmod(voice.time, length);
    } else {
        voice.playing = false;
        voice.time = 0.0;
    }
}

SilentAudioBackend::Voice& SilentAudioBackend::At(VoiceId voice) {
    return const_cast<Voice&>(std::as_const(*this).At(voice));
}

const SilentAudioBackend::Voice& SilentAudioBackend::At(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        throw std::out_of_range("SilentAudioBackend: unknown voice " + std::to_string(voice));
    return it->second;
}

}  // namespace Engine
