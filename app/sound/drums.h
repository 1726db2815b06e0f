#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace App {

/// Noise that falls by a factor e every `decay` seconds, band-limited between the two cutoffs,
/// with a peak of 1; it fades in and out over two milliseconds so that its edges do not click.
std::vector<float> NoiseBurst(int rate, double seconds, float decay, float lowCut, float highCut,
                              std::uint32_t seed);
/// The number of samples NoiseBurst makes of `seconds` at `rate`.
std::size_t NoiseBurstFrames(int rate, double seconds);

/// The drum sounds of the music, each made once with a peak of about 1: hits repeat hundreds
/// of times in a loop. A few variants of the noisy ones keep repeats from sounding mechanical.
struct DrumKit {
    std::vector<float> kick;
    std::array<std::vector<float>, 4> hats;
    std::array<std::vector<float>, 2> snares;
};
DrumKit MakeDrumKit(int rate);

/// Adds `hit` times `level` into the looping buffer at `start` seconds; a tail past the end
/// continues at the start.
void AddHit(std::vector<float>& loop, int rate, double start, const std::vector<float>& hit,
            float level);

}  // namespace App
