/*
 * Maps raw 32-bit generator output to ranges with fixed arithmetic, one generator step per draw;
 * an empty integer range takes none.
 */
#include "engine/core/random.h"

namespace Engine {

int Random::Range(int lo, int hi) {
    if (hi <= lo)
        return lo;
    // Widened first, because hi - lo can overflow an int.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - static_cast<std::int64_t>(lo));
    // With span 6, raw 2^31 gives 3 and the largest raw value gives 5.
    const std::uint64_t draw = (static_cast<std::uint64_t>(engine_()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(draw));
}

float Random::Value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 lets both 0 and 1 come out.
    constexpr float kScale = 1.0f / 16777215.0f;
    return static_cast<float>(engine_() >> 8) * kScale;
}

float Random::Range(float lo, float hi) {
    const float t = Value();
    if (t >= 1.0f)
        return hi;
    return lo + (hi - lo) * t;
}

}  // namespace Engine
