#include "app/sound/sound_bank.h"

#include <string>

#include "app/sound/music_tracks.h"
#include "app/sound/sound_effects.h"
#include "app/sound/track_render.h"
#include "engine/core/data_asset.h"
#include "toolkit/audio/sound_so.h"

namespace App {

namespace {

const Engine::AudioClip& AddClip(SoundBank& bank, const std::string& name, const Engine::Pcm& pcm) {
    auto clip = std::make_unique<Engine::AudioClip>();
    clip->name = name;
    clip->SetPcm(pcm);
    bank.clips.push_back(std::move(clip));
    return *bank.clips.back();
}

void AddTracks(SoundBank& bank, const std::vector<TrackPlan>& plans,
               std::vector<const Engine::AudioClip*>& into, MusicMaking music) {
    for (const TrackPlan& plan : plans) {
        const std::string name = std::string("Music") + plan.name;
        if (music == MusicMaking::AtOnce) {
            into.push_back(&AddClip(bank, name, RenderTrack(plan, SoundBank::kSampleRate)));
            continue;
        }
        auto clip = std::make_unique<Engine::AudioClip>();
        clip->name = name;
        if (music == MusicMaking::InPieces) {
            auto renderer = std::make_unique<TrackRenderer>(plan, SoundBank::kSampleRate);
            clip->SetSilence(SoundBank::kSampleRate, 1, renderer->Frames());
            bank.pending.emplace_back(std::move(renderer), clip.get());
        } else {
            clip->SetSilence(SoundBank::kSampleRate, 1, TrackFrames(plan, SoundBank::kSampleRate));
        }
        bank.clips.push_back(std::move(clip));
        into.push_back(bank.clips.back().get());
    }
}

void AddEffect(SoundBank& bank, Engine::AssetRegistry& assets, const EffectRecipe& recipe) {
    auto& asset = assets.Add<Veltro::Audio::Sound_SO>(recipe.name);
    asset.sound.name = recipe.name;
    asset.sound.clip = &AddClip(bank, std::string(recipe.name) + "Clip",
                                RenderEffect(recipe, SoundBank::kSampleRate));
    asset.sound.volume = recipe.volume;
    asset.pitch = 1.0f;
    asset.randPitch = recipe.randPitch;
}

}  // namespace

bool SoundBank::MakeMusicPiece() {
    if (pending.empty())
        return false;
    auto& [renderer, clip] = pending.front();
    if (renderer->Step()) {
        clip->SetPcm(renderer->Take());
        pending.erase(pending.begin());
    }
    return !pending.empty();
}

void MakeSoundBank(SoundBank& bank, Engine::AssetRegistry& assets, MusicMaking music) {
    AddTracks(bank, GridTrackPlans(), bank.gridTracks, music);
    AddTracks(bank, ArenaTrackPlans(), bank.arenaTracks, music);
    for (const EffectRecipe& recipe : EffectRecipes())
        AddEffect(bank, assets, recipe);
}

}  // namespace App
