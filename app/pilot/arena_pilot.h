#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace App {

/// A world position on the ground plane the pilot steers in: (world x, world z).
inline glm::vec2 Ground(const glm::vec3& at) {
    return {at.x, at.z};
}

/// What the pilot sees of the arena in one frame, on the ground plane: positions are world
/// positions (only x and z are read), the arena a rectangle from `arenaMin` to `arenaMax` in
/// (world x, world z).
struct ArenaView {
    glm::vec3 player{0.0f};
    /// Enemies after the player.
    std::vector<glm::vec3> chasers;
    /// Enemies waiting for the player to come near.
    std::vector<glm::vec3> resting;
    /// Rewards lying on the ground.
    std::vector<glm::vec3> pickups;
    /// Where to go once the level is cleared; none while it is not shown.
    std::optional<glm::vec3> finish;
    glm::vec2 arenaMin{-25.0f};
    glm::vec2 arenaMax{25.0f};
};

/// Plays the arena through the joystick: it backs away from chasing enemies while keeping the
/// nearest within the gun's reach, keeps off the walls and out of corners, collects rewards
/// when nothing is close, wakes resting enemies when nothing chases, and walks to the finish
/// once it is shown, fetching what still lies on the way. Deterministic: the same views give the
/// same directions.
class ArenaPilot {
public:
    /// The stick's direction, of length at most 1: x along world x, y along world z.
    glm::vec2 Steer(const ArenaView& view);

    /// Distance from the nearest chaser that the pilot keeps: inside the gun's reach of 5.
    static constexpr float kKeepDistance = 4.2f;
    /// A chaser this near makes collecting unsafe.
    static constexpr float kSafeDistance = 6.5f;
    /// A chaser farther than this is met halfway; nearer, the pilot lets it come.
    static constexpr float kApproachDistance = 6.0f;
    /// Distance within which a resting enemy wakes, less a margin.
    static constexpr float kWakeDistance = 8.5f;

private:
    glm::vec2 Flee(const ArenaView& view, glm::vec2 at) const;
    glm::vec2 Calm(const ArenaView& view, glm::vec2 at) const;
    float Danger(const ArenaView& view, glm::vec2 at) const;
    float WallDanger(const ArenaView& view, glm::vec2 at) const;
    bool Safe(const ArenaView& view, glm::vec2 at, glm::vec2 goal) const;
};

}  // namespace App
