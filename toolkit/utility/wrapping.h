#pragma once

#include <cstdint>

namespace Veltro::Utility {

// Counters, scores and health are 32-bit integers that the game lets run past their range: they
// wrap as two's complement does. Signed overflow would be undefined, so the sum is taken unsigned.

/// a + b wrapping as 32-bit integers do.
inline std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

/// a - b wrapping as 32-bit integers do.
inline std::int32_t WrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace Veltro::Utility
