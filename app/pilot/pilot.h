#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "app/pilot/arena_pilot.h"
#include "app/pilot/grid_planner.h"

namespace App {

/// How well the built-in player plays: `SKILLED` keeps away and plans its merges, `CASUAL` plays
/// as someone new to the game, `CARELESS` runs into the enemies, `STILL` never moves the stick
/// while it fights.
enum class PilotKind { SKILLED, CASUAL, CARELESS, STILL };

/// The kind called `name` on the command line ("skilled", "casual", "careless", "still").
std::optional<PilotKind> PilotNamed(std::string_view name);

/// One way of playing: the stick's direction in the arena and the next move in the merge phase.
class Pilot {
public:
    virtual ~Pilot() = default;
    /// The stick's direction, of length at most 1, after `seconds` of play since the last call.
    virtual glm::vec2 Steer(const ArenaView& view, float seconds) = 0;
    virtual GridMove PlanGrid(const GridView& view) { return PlanGridMove(view); }
};

/// A pilot of `kind`; `seed` fixes whatever chance it plays with.
std::unique_ptr<Pilot> MakePilot(PilotKind kind, std::uint64_t seed);

/// Walks straight at the nearest enemy, resting or chasing, and never dodges; with none out it
/// picks up what lies about, and walks to the finish once it shows.
glm::vec2 SteerCarelessly(const ArenaView& view);

}  // namespace App
