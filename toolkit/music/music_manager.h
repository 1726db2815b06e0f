#pragma once

#include <string_view>
#include <tuple>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/tweens.h"
#include "toolkit/save/nrbf/record_traits.h"
#include "toolkit/save/saveable.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

/// Plays the background music through one audio source. A change of track fades the current
/// one out over half of `fadeTime`, swaps the clip at silence and fades the new one in over the
/// other half. Holds the player's music settings for the single save file.
class MusicManager : public Engine::Component, public Veltro::SaveSystem::ISaveable {
public:
    /// The record kept in the single save file.
    struct SaveData {
        bool mute = false;
        float volume = 1.0f;

        static constexpr std::string_view kNrbfTypeName = "MusicManager+SaveData";
        static constexpr auto NrbfMembers() {
            namespace Nrbf = Veltro::SaveSystem::Nrbf;
            return std::make_tuple(Nrbf::Field("mute", &SaveData::mute),
                                   Nrbf::Field("volume", &SaveData::volume));
        }
    };

    /// The manager created last.
    static inline Engine::Ref<MusicManager> Instance;

    Engine::Ref<Engine::AudioSource> audioSource;
    float fadeTime = 1.0f;
    Engine::Event onMute;
    bool mute = false;
    /// Saved, never applied to the source: the fades always run between 0 and 1.
    float volume = 1.0f;
    const Engine::AudioClip* nextClip = nullptr;

    bool Mute() const { return mute; }
    /// Stores the setting, mutes or unmutes the source, then raises onMute.
    void Mute(bool value);
    float Volume() const { return volume; }
    void Volume(float value) { volume = value; }
    const Engine::AudioClip* NextClip() const { return nextClip; }
    /// Starts a change of track to `clip`, also when it is the clip already playing (it then
    /// restarts from its beginning).
    void NextClip(const Engine::AudioClip* clip);
    /// The second half of a change: restarts the source on `nextClip` and fades it in.
    void SwapClips();

    Veltro::SaveSystem::Nrbf::Value CaptureState() override;
    /// Takes mute and volume from a SaveData record without touching the source or raising
    /// onMute. Throws Nrbf::FormatError for a record of another kind.
    void RestoreState(const Veltro::SaveSystem::Nrbf::Value& state) override;
    std::string_view SaveKey() const override { return "MusicManager"; }

    void OnCreate() override;
    void OnReset() override;

    /// True from a change's start until its fade-in ends.
    bool Changing() const;

private:
    void FadeOut(float from);
    void FadeTo(float from, float to, float seconds, bool swapAtEnd);
    float HalfFade() const { return fadeTime * 0.5f; }

    Engine::TweenHandle fade_;
    bool fadingOut_ = false;
};
