#pragma once

#include <cstdint>
#include <random>

namespace Engine {

/// A seedable source of chance. The mapping from the generator's bits to ranges is our own, so a
/// seed gives the same draws with every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    /// Every bit of the seed counts. A seed below 2^32 seeds the generator directly, so such
    /// seeds draw what they always drew; a larger one goes through both of its halves.
    void Seed(std::uint64_t seed) {
        const auto low = static_cast<std::uint32_t>(seed);
        const auto high = static_cast<std::uint32_t>(seed >> 32);
        if (high == 0) {
            engine_.seed(low);
            return;
        }
        std::seed_seq halves{low, high};
        engine_.seed(halves);
    }

    /// An integer in [lo, hi): the upper bound is never drawn. Returns lo when hi <= lo.
    int Range(int lo, int hi);
    /// A float in [lo, hi]: both ends can be drawn.
    float Range(float lo, float hi);
    /// A float in [0, 1], both ends included.
    float Value();

private:
    std::mt19937 engine_;
};

}  // namespace Engine
