/*
 * Runs any number of named clips over one object tree and merges them by layer into a single pose.
 * Each update advances the playing entries while collecting notices, writes the merged pose,
 * clears the flag of ended clips and only then calls handlers. Entries are kept when a clip stops,
 * so a clip has to be added once before it can be played by name.
 */
#include "engine/animation/animation_player.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace Engine {

void AnimationPlayer::AddClip(std::shared_ptr<const AnimationClip> clip, int layer) {
    if (!clip)
        throw std::invalid_argument("AnimationPlayer: a clip to add must not be null");
    // The name is copied because the clip pointer is moved into the entry further down.
    const std::string name = clip->Name();
    Entry* entry = nullptr;
    for (Entry& existing : entries_) {
        if (existing.state.name == name)
            entry = &existing;
    }
    if (!entry)
        entry = &entries_.emplace_back();
    // The private state has speed 1, which leaves the player's own speed as the only rate factor.
    entry->state = AnimatorState{name, std::move(clip), 1.0f};
    entry->layer = layer;
    // The old playback points at the state just overwritten, so it is dropped here; Start builds a
    // new one on the next Play.
    entry->playback = StatePlayback();
    entry->playing = false;
}

bool AnimationPlayer::HasClip(std::string_view name) const {
    return TryFind(name) != nullptr;
}

void AnimationPlayer::Play(std::string_view name) {
    // Find throws before any flag changes, so an unknown name leaves the other clips of the layer
    // playing.
    Entry& entry = Find(name);
    for (Entry& other : entries_) {
        if (&other != &entry && other.layer == entry.layer)
            other.playing = false;
    }
    if (!entry.playing)
        Start(entry);
    // Writes the pose now instead of at the next update, so the object does not show its old
    // values in between.
    ApplyPose();
}

void AnimationPlayer::Stop(std::string_view name) {
    // Only the flag is cleared: values already written stay on the objects, and a later Play
    // begins again from 0.
    Find(name).playing = false;
}

void AnimationPlayer::Stop() {
    for (Entry& entry : entries_)
        entry.playing = false;
}

bool AnimationPlayer::IsPlaying(std::string_view name) const {
    const Entry* entry = TryFind(name);
    // An unknown name simply counts as not playing here, while Stop with a name throws for it.
    return entry && entry->playing;
}

bool AnimationPlayer::IsPlaying() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const Entry& entry) { return entry.playing; });
}

void AnimationPlayer::Speed(float speed) {
    if (!std::isfinite(speed) || speed < 0.0f)
        throw std::invalid_argument("AnimationPlayer: the speed must be finite and not negative");
    speed_ = speed;
}

void AnimationPlayer::BindProperty(std::string path, std::string name,
                                   std::function<void(float)> setter) {
    writer_.BindProperty(std::move(path), std::move(name), std::move(setter));
}

Event& AnimationPlayer::EventHandlers(std::string_view name) {
    // Creates an empty handler list on first use. Map nodes do not move, so the returned reference
    // survives later additions.
    return handlers_.try_emplace(std::string(name)).first->second;
}

void AnimationPlayer::OnUpdate() {
    // Speed scales the frame time itself: at speed 2 a frame of 0.02 s moves each playing clip by
    // 0.04 s.
    const float seconds = World().Time().DeltaTime() * speed_;
    std::vector<Notice> notices;
    std::vector<Entry*> ended;
    for (Entry& entry : entries_) {
        if (!entry.playing)
            continue;
        const std::size_t before = notices.size();
        Advance(entry, seconds, notices);
        // Advance puts the end notice last, so looking at the final one is enough. The size check
        // keeps the end notice of an earlier entry from being taken for this one's.
        if (notices.size() > before && notices.back().ended)
            ended.push_back(&entry);
    }
    // Ended clips write their last pose once more before they stop.
    ApplyPose();
    // The flags must drop before handlers run: a Play of the same clip from onClipEnded would
    // otherwise find it still playing and not restart it.
    for (Entry* entry : ended)
        entry->playing = false;
    // Handlers run after the loops over the entries, so they may add or play clips. Notices come
    // grouped by entry, in the order the clips were added, not sorted by time across clips.
    Deliver(notices);
}

AnimationPlayer::Entry& AnimationPlayer::Find(std::string_view name) {
    for (Entry& entry : entries_) {
        if (entry.state.name == name)
            return entry;
    }
    throw std::out_of_range("AnimationPlayer on \"" + Object().Name() + "\": no clip named \"" +
                            std::string(name) + "\"");
}

const AnimationPlayer::Entry* AnimationPlayer::TryFind(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.state.name == name)
            return &entry;
    }
    return nullptr;
}

void AnimationPlayer::Start(Entry& entry) {
    entry.playback = StatePlayback(entry.state, 0.0f);
    entry.playing = true;
}

void AnimationPlayer::Advance(Entry& entry, float seconds, std::vector<Notice>& notices) {
    const bool ended = entry.playback.Advance(
        seconds, [&](const AnimationEvent& event) { notices.push_back(Notice{event.name}); });
    if (ended)
        notices.push_back(Notice{entry.state.name, true});
}

void AnimationPlayer::ApplyPose() {
    // An inactive player still records Play and Stop; only the writing to the scene is skipped.
    if (!IsActiveAndEnabled())
        return;
    std::vector<const Entry*> playing;
    for (const Entry& entry : entries_) {
        if (entry.playing)
            playing.push_back(&entry);
    }
    // Lower layers go first so that later ones overwrite them in the merge: if layers 0 and 1 both
    // hold a position, that of layer 1 remains.
    std::stable_sort(playing.begin(), playing.end(),
                     [](const Entry* a, const Entry* b) { return a->layer < b->layer; });
    AnimationPose pose;
    for (const Entry* entry : playing) {
        for (auto& [key, value] : entry->playback.Sample())
            pose.insert_or_assign(key, value);
    }
    // Writing after the merge means that each key is applied once, with its winning value, so a
    // bound setter never receives the overridden one.
    for (const auto& [key, value] : pose)
        writer_.Apply(Object(), key, value);
}

void AnimationPlayer::Deliver(const std::vector<Notice>& notices) {
    for (const Notice& notice : notices) {
        if (notice.ended) {
            onClipEnded.Invoke(notice.name);
            continue;
        }
        onEvent.Invoke(notice.name);
        if (auto it = handlers_.find(notice.name); it != handlers_.end())
            it->second.Invoke();
    }
}

}  // namespace Engine
