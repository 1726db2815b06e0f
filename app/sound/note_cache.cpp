/*
 * Renders a note from time zero the first time it is asked for, then mixes the stored samples in
 * at the note's own start.
 */
#include "app/sound/note_cache.h"

#include "app/sound/drums.h"

namespace App {

void NoteCache::Add(std::vector<float>& out, const Voice& voice, const VoiceNote& note) {
    AddHit(out, rate_, note.start, Rendered(voice, note), 1.0f);
}

const std::vector<float>& NoteCache::Rendered(const Voice& voice, const VoiceNote& note) {
    // The start is left out of the key, so one note played in two bars shares one rendering.
    const Key key{&voice, note.hertz, note.endHertz, note.length, note.velocity};
    auto found = notes_.find(key);
    if (found != notes_.end())
        return found->second;
    std::vector<float> samples;
    AddNote(samples, rate_, voice,
            VoiceNote{0.0, note.length, note.hertz, note.endHertz, note.velocity}, false);
    return notes_.emplace(key, std::move(samples)).first->second;
}

}  // namespace App
