/*
 * Fills a bank with music and effect clips, either rendered now, left silent or queued. Queued
 * loops wait in `pending` and queued effects in `effects`, and MakeNextPiece works through both a
 * little per call until Pending turns false or DropPending gives up the rest. Clips are held by
 * unique_ptr, so the plain pointers in the track lists, the queues and the sound assets stay good
 * while `clips` grows.
 */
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
               std::vector<const Engine::AudioClip*>& into, SoundMaking music) {
    for (const TrackPlan& plan : plans) {
        const std::string name = std::string("Music") + plan.name;
        if (music == SoundMaking::AtOnce) {
            into.push_back(&AddClip(bank, name, RenderTrack(plan, SoundBank::kSampleRate)));
            continue;
        }
        // Both remaining ways check the plan while working out its length, so a malformed plan
        // throws here even when it will never be heard.
        auto clip = std::make_unique<Engine::AudioClip>();
        clip->name = name;
        if (music == SoundMaking::Later) {
            auto renderer = std::make_unique<TrackRenderer>(plan, SoundBank::kSampleRate);
            clip->SetSilence(SoundBank::kSampleRate, 1, renderer->Frames());
            // The raw pointer is taken before the clip moves into the bank; moving the unique_ptr
            // leaves the clip itself where it was.
            bank.pending.emplace_back(std::move(renderer), clip.get());
        } else {
            clip->SetSilence(SoundBank::kSampleRate, 1, TrackFrames(plan, SoundBank::kSampleRate));
        }
        bank.clips.push_back(std::move(clip));
        into.push_back(bank.clips.back().get());
    }
}

Engine::AudioClip& EffectClip(SoundBank& bank, const EffectRecipe& recipe, SoundMaking making) {
    auto clip = std::make_unique<Engine::AudioClip>();
    clip->name = std::string(recipe.name) + "Clip";
    constexpr int kRate = SoundBank::kSampleRate;
    if (making == SoundMaking::AtOnce) {
        clip->SetPcm(RenderEffect(recipe, kRate));
    } else if (making == SoundMaking::Later) {
        // The recipe is captured by value, because this runs long after the loop in MakeSoundBank
        // has ended.
        clip->SetPcmOnDemand(kRate, EffectFrames(recipe, kRate),
                             [recipe] { return RenderEffect(recipe, kRate); });
        bank.effects.push_back(clip.get());
    } else {
        clip->SetSilence(kRate, 1, EffectFrames(recipe, kRate));
    }
    bank.clips.push_back(std::move(clip));
    return *bank.clips.back();
}

void AddEffect(SoundBank& bank, Engine::AssetRegistry& assets, const EffectRecipe& recipe,
               SoundMaking making) {
    auto& asset = assets.Add<Veltro::Audio::Sound_SO>(recipe.name);
    asset.sound.name = recipe.name;
    asset.sound.clip = &EffectClip(bank, recipe, making);
    asset.sound.volume = recipe.volume;
    asset.pitch = 1.0f;
    asset.randPitch = recipe.randPitch;
}

}  // namespace

bool SoundBank::MakeNextPiece() {
    // The effects first: each is quick, and the merge phase's come first, so the sounds of the
    // first taps are there within a few frames even if a device never asked for them.
    while (nextEffect < effects.size()) {
        // The index advances whether or not there is work, so effects a device already asked for
        // are passed over within the same call.
        const Engine::AudioClip* clip = effects[nextEffect++];
        if (clip->SamplesOnDemand()) {
            clip->MakeSamples();
            return Pending();
        }
    }
    if (pending.empty())
        return false;
    // These are references into the queue's first entry, so the clip must get its samples before
    // the erase destroys that entry.
    auto& [renderer, clip] = pending.front();
    if (renderer->Step()) {
        clip->SetPcm(renderer->Take());
        pending.erase(pending.begin());
    }
    return Pending();
}

// Leaves `nextEffect` at the end and `pending` empty, so Pending is false afterwards.
// Half-rendered loops are thrown away and their clips keep the silence they were given; effects
// already made keep their samples.
void SoundBank::DropPending() {
    pending.clear();
    for (; nextEffect < effects.size(); ++nextEffect) {
        Engine::AudioClip& clip = *effects[nextEffect];
        if (clip.SamplesOnDemand())
            clip.SetSilence(clip.SampleRate(), 1, clip.Frames());
    }
}

void MakeSoundBank(SoundBank& bank, Engine::AssetRegistry& assets, SoundMaking making) {
    AddTracks(bank, GridTrackPlans(), bank.gridTracks, making);
    AddTracks(bank, ArenaTrackPlans(), bank.arenaTracks, making);
    for (const EffectRecipe& recipe : EffectRecipes())
        AddEffect(bank, assets, recipe, making);
}

}  // namespace App
