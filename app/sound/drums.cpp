/*
 * Makes the drum sounds as sample buffers and lays them into a looping track. The kick and the
 * body of the snare are sine notes from AddNote, while the hats and the snare's rattle are
 * filtered noise from NoiseBurst. MakeDrumKit renders the sounds once, and AddHit then mixes one
 * into a loop as often as needed.
 */
#include "app/sound/drums.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "app/sound/dsp.h"
#include "app/sound/voice.h"

namespace App {

namespace {

std::vector<float> Kick(int rate) {
    const Voice kick{Engine::Waveform::Sine, 1.0f, 0.002f, 0.09f, 0.0f, 0.05f, 0.035f, 0.0f};
    std::vector<float> out;
    AddNote(out, rate, kick, VoiceNote{0.0, 0.18, 150.0f, 48.0f, 1.0f}, false);
    return out;
}

std::vector<float> Snare(int rate, std::uint32_t seed) {
    std::vector<float> out = NoiseBurst(rate, 0.2, 0.045f, 1500.0f, 7000.0f, seed);
    const Voice body{Engine::Waveform::Sine, 0.6f, 0.001f, 0.05f, 0.0f, 0.04f, 0.02f, 0.0f};
    AddNote(out, rate, body, VoiceNote{0.0, 0.08, 240.0f, 180.0f, 1.0f}, false);
    return out;
}

}  // namespace

std::size_t NoiseBurstFrames(int rate, double seconds) {
    return static_cast<std::size_t>(seconds * rate);
}

std::vector<float> NoiseBurst(int rate, double seconds, float decay, float lowCut, float highCut,
                              std::uint32_t seed) {
    std::vector<float> burst(NoiseBurstFrames(rate, seconds));
    NoiseSource noise(seed);
    // One multiplication per sample replaces a call to exp: with a decay of 0.045 s at 44100 Hz,
    // the level falls by e over 1984.5 samples.
    const double factor = std::exp(-1.0 / (decay * rate));
    const double edge = 0.002 * rate;
    double level = 1.0;
    for (std::size_t i = 0; i < burst.size(); ++i) {
        const double fromEnd = static_cast<double>(burst.size() - i);
        // The smallest of the three wins. At 44100 Hz the edge is 88.2 samples, so sample 0 is
        // silent, sample 44 is at about half and the end mirrors this.
        const double fade = std::min({1.0, static_cast<double>(i) / edge, fromEnd / edge});
        burst[i] = static_cast<float>(level * fade) * noise.Next();
        level *= factor;
    }
    HighPass(burst, rate, lowCut, false);
    LowPass(burst, rate, highCut, false);
    // Comes last because the fades and both filters change the peak.
    NormalizePeak(burst, 1.0f);
    return burst;
}

DrumKit MakeDrumKit(int rate) {
    DrumKit kit;
    kit.kick = Kick(rate);
    // Counting up before each use gives the hats seeds 8 to 11 and the snares 12 and 13, so no two
    // share the same noise.
    std::uint32_t seed = 7;
    for (std::vector<float>& hat : kit.hats)
        hat = NoiseBurst(rate, 0.08, 0.018f, 6000.0f, 14000.0f, ++seed);
    for (std::vector<float>& snare : kit.snares)
        snare = Snare(rate, ++seed);
    return kit;
}

void AddHit(std::vector<float>& loop, int rate, double start, const std::vector<float>& hit,
            float level) {
    // An empty loop would make the remainder below a division by zero.
    if (loop.empty())
        return;
    std::size_t at = static_cast<std::size_t>(std::lround(start * rate)) % loop.size();
    std::size_t done = 0;
    // In straight runs up to the loop's end and on from its start, so that the adds vectorise.
    while (done < hit.size()) {
        // A 300-sample hit at 900 in a loop of 1000 adds 100 samples, then 200 from the start. A
        // hit longer than the loop goes round again.
        const std::size_t run = std::min(hit.size() - done, loop.size() - at);
        for (std::size_t i = 0; i < run; ++i)
            loop[at + i] += level * hit[done + i];
        done += run;
        at = 0;
    }
}

}  // namespace App
