#pragma once

#include <cstddef>
#include "app/sound/track_plan.h"

#include "engine/audio/pcm.h"

namespace App {

/// The loudness of every track, so that a change of track keeps the level.
inline constexpr float kMusicRms = 0.14f;
/// No sample of a track reaches this: music sits below the effects and never clips.
inline constexpr float kMusicCeiling = 0.6f;

/// Renders one whole loop of `plan` at `rate`. Every note and filter wraps around the loop's
/// end, so the last sample runs into the first as smoothly as any two neighbours inside.
/// Throws std::invalid_argument when the melody does not fill the bars exactly.
Engine::Pcm RenderTrack(const TrackPlan& plan, int rate);
/// The number of frames RenderTrack makes of `plan` at `rate`, without rendering; throws as it.
std::size_t TrackFrames(const TrackPlan& plan, int rate);

/// MIDI key of a major pentatonic `step` above `tonicKey`.
int PentatonicKey(int tonicKey, int step);
/// MIDI keys of the triad on major-scale `degree` of `tonicKey`, voiced near the tonic.
std::vector<int> TriadKeys(int tonicKey, int degree);

}  // namespace App
