#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "app/sound/voice.h"

namespace App {

/// Renders each distinct note once and adds copies: a loop repeats the same notes many times,
/// and a note's samples depend only on its voice, pitches, length and velocity. Voices are
/// told apart by address, so they must stay put while the cache is used.
class NoteCache {
public:
    explicit NoteCache(int rate) : rate_(rate) {}

    /// Adds `note` into the loop `out`; whatever rings past its end continues at its start.
    void Add(std::vector<float>& out, const Voice& voice, const VoiceNote& note);

private:
    using Key = std::tuple<const Voice*, float, float, double, float>;

    const std::vector<float>& Rendered(const Voice& voice, const VoiceNote& note);

    int rate_;
    std::map<Key, std::vector<float>> notes_;
};

}  // namespace App
