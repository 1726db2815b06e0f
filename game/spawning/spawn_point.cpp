/*
 * Turns an angle and a radius into x and z offsets from the player.
 */
#include "game/spawning/spawn_point.h"

#include <cmath>

namespace Game::SpawnPoint {

namespace {

// With a half side of 25, 20 plus 12 would reach 32, so -12 is returned and the point lands at 8.
float MirroredOffset(float from, float offset, float areaSizeHalf) {
    return std::fabs(from + offset) > areaSizeHalf ? -offset : offset;
}

}  // namespace

glm::vec3 Around(const glm::vec3& player, float angle, float radius, float areaSizeHalf) {
    const float dx = MirroredOffset(player.x, radius * std::cos(angle), areaSizeHalf);
    const float dz = MirroredOffset(player.z, radius * std::sin(angle), areaSizeHalf);
    return {player.x + dx, player.y, player.z + dz};
}

}  // namespace Game::SpawnPoint
