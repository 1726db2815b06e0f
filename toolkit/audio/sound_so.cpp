#include "toolkit/audio/sound_so.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace Veltro::Audio {

void Sound_SO::Play() {
    Engine::AudioSource* source = sound.source.TryGet();
    if (!source)
        return;
    // A fixed pitch draws nothing: the world's chance also decides the play, and an effect that
    // never varies (a tune, an interface click) must not change how a seeded game goes.
    const float shift =
        randPitch > 0.0f ? source->World().Random().Range(-randPitch, randPitch) : 0.0f;
    pitchOffset_ = shift;
    source->Pitch(pitch + shift);
}

// Pitch is left out because the next play sets it anyway.
void Sound_SO::OnEdited() {
    if (Engine::AudioSource* source = sound.source.TryGet()) {
        source->Clip(sound.clip);
        source->Volume(sound.volume);
    }
}

// Each current value serves as its own default, so an absent field changes nothing. The clip stays
// a name until Resolve.
void Sound_SO::LoadFields(const nlohmann::json& fields) {
    if (fields.contains("sound")) {
        const nlohmann::json& authored = fields.at("sound");
        sound.name = authored.value("name", sound.name);
        clipName_ = authored.value("clip", clipName_);
        sound.volume = authored.value("volume", sound.volume);
        sound.pitch = authored.value("pitch", sound.pitch);
        sound.loop = authored.value("loop", sound.loop);
    }
    pitch = fields.value("pitch", pitch);
    randPitch = fields.value("randPitch", randPitch);
    pitchDecay = fields.value("pitchDecay", pitchDecay);
    pitchJump = fields.value("pitchJump", pitchJump);
}

void Sound_SO::Resolve(Engine::AssetRegistry& registry) {
    if (!clipName_.empty())
        sound.clip = &registry.Get<Engine::AudioClip>(clipName_);
}

}  // namespace Veltro::Audio
