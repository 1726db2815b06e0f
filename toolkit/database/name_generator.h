#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/component.h"

namespace Veltro::Database {

/// Carries the table of player display names (for leaderboards and opponents' tags).
class NameGenerator : public Engine::Component {
public:
    static constexpr std::size_t kNameCount = 1142;

    /// Distinct invented names, the same in every run, filled at static initialisation. Read
    /// it from code that runs after main starts, never from another static initialiser.
    static const std::array<std::string, kNameCount> playerNames;
};

}  // namespace Veltro::Database
