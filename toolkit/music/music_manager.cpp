#include "toolkit/music/music_manager.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/process_state.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "toolkit/save/nrbf/record.h"

void MusicManager::Mute(bool value) {
    mute = value;
    audioSource->Mute(value);
    onMute.Invoke();
}

void MusicManager::NextClip(const Engine::AudioClip* clip) {
    nextClip = clip;
    // A change already fading out swaps to whatever nextClip is when it reaches silence; a
    // second fade-out beside it would jump the music back to full volume and swap twice.
    if (fadingOut_ && World().Tweens().IsActive(fade_))
        return;
    float from = 1.0f;
    if (World().Tweens().IsActive(fade_)) {
        // Fading in: turn back from where the music is now, at the same rate.
        from = audioSource->Volume();
        World().Tweens().Cancel(fade_);
    }
    FadeOut(from);
}

void MusicManager::SwapClips() {
    World().Tweens().Cancel(fade_);
    fadingOut_ = false;
    Engine::AudioSource& source = *audioSource;
    source.Stop();
    source.Clip(nextClip);
    source.Play();
    FadeTo(0.0f, 1.0f, HalfFade(), false);
}

Veltro::SaveSystem::Nrbf::Value MusicManager::CaptureState() {
    return Veltro::SaveSystem::Nrbf::ToValue(SaveData{mute, volume});
}

void MusicManager::RestoreState(const Veltro::SaveSystem::Nrbf::Value& state) {
    const auto data = Veltro::SaveSystem::Nrbf::Decode<SaveData>(state);
    mute = data.mute;
    volume = data.volume;
}

void MusicManager::OnCreate() {
    Instance = Engine::Ref<MusicManager>(*this);
    Engine::ProcessState::Register("MusicManager.Instance", [] { Instance.Reset(); });
}

void MusicManager::OnReset() {
    mute = false;
    volume = 1.0f;
}

bool MusicManager::Changing() const {
    return World().Tweens().IsActive(fade_);
}

void MusicManager::FadeOut(float from) {
    fadingOut_ = true;
    FadeTo(from, 0.0f, HalfFade() * std::clamp(from, 0.0f, 1.0f), true);
}

void MusicManager::FadeTo(float from, float to, float seconds, bool swapAtEnd) {
    // The tween dies with the object; the handle below also covers the component alone being
    // destroyed.
    Engine::Ref<MusicManager> self(*this);
    Engine::TweenOptions options;
    options.link = Engine::Ref<Engine::SceneObject>(Object());
    if (swapAtEnd) {
        options.onComplete = [self] {
            if (MusicManager* manager = self.TryGet())
                manager->SwapClips();
        };
    }
    fade_ = World().Tweens().Value<float>(
        from, to, seconds,
        [self](const float& value) {
            if (MusicManager* manager = self.TryGet())
                manager->audioSource->Volume(value);
        },
        std::move(options));
}
