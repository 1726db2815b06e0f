#pragma once

#include <cstdint>

namespace Game {

/// a + b wrapping as 32-bit integers do, without signed overflow.
inline std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace Game
