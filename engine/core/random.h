#pragma once

#include <cstdint>
#include <random>

namespace Engine {

/// A seedable source of chance. The mapping from the generator's bits to ranges is our own, so a
/// seed gives the same draws with every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed) {
        engine_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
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
