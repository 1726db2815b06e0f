#pragma once

#include <cstddef>
#include <memory>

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

/// Renders what RenderTrack renders, sample for sample, in short pieces: a loop can be made
/// on the main loop a piece a frame without holding up a frame, and without threads.
class TrackRenderer {
public:
    /// Copies `plan`; throws as RenderTrack.
    TrackRenderer(const TrackPlan& plan, int rate);
    ~TrackRenderer();
    TrackRenderer(const TrackRenderer&) = delete;
    TrackRenderer& operator=(const TrackRenderer&) = delete;

    /// The length of the finished loop, known before any piece is made.
    std::size_t Frames() const { return frames_; }
    /// Makes the next piece; true once the loop is complete (and on every call after).
    bool Step();
    bool Done() const { return done_; }
    /// The complete loop, once; throws std::logic_error before Done() or a second time.
    Engine::Pcm Take();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    std::size_t frames_ = 0;
    int next_ = 0;
    bool done_ = false;
};

/// MIDI key of a major pentatonic `step` above `tonicKey`.
int PentatonicKey(int tonicKey, int step);
/// MIDI keys of the triad on major-scale `degree` of `tonicKey`, voiced near the tonic.
std::vector<int> TriadKeys(int tonicKey, int degree);

}  // namespace App
