#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "app/pilot/pilot.h"
#include "engine/core/random.h"

namespace App {

/// Plays as someone new to the game: looks up only every 0.25 to 0.4 s and holds the stick as it
/// was meanwhile, runs straight away from the nearest chaser with an error of its aim, and sees
/// neither walls nor crowds coming. With nothing after it, it picks up what is near and walks at
/// the nearest resting enemy. In the merge phase it merges the first equal pair it sees and buys
/// while the money and room last, without planning pairs.
class CasualPilot : public Pilot {
public:
    explicit CasualPilot(std::uint64_t seed) : random_(seed) {}

    glm::vec2 Steer(const ArenaView& view, float seconds) override;
    GridMove PlanGrid(const GridView& view) override;

    /// Shortest and longest time between two looks, in seconds.
    static constexpr float kFastestLook = 0.25f;
    static constexpr float kSlowestLook = 0.4f;
    /// A chaser nearer than this is run from.
    static constexpr float kFleeDistance = 5.0f;
    /// Largest error of the direction it runs off in, in radians either way.
    static constexpr float kAimError = 0.6f;

private:
    glm::vec2 Decide(const ArenaView& view);
    glm::vec2 Run(glm::vec2 from);

    Engine::Random random_;
    glm::vec2 held_{0.0f};
    float untilLook_ = 0.0f;
    bool food_ = true;
};

}  // namespace App
