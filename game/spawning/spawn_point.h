#pragma once

#include <glm/glm.hpp>

namespace Game::SpawnPoint {

/// 2π in single precision: a draw of [0, 1] times this is a full turn.
inline constexpr float kFullTurn = 6.2831855f;

/// The point `radius` away from `player` on the ground plane at `angle` radians (x along the
/// cosine, z along the sine), at the player's height. Each axis whose offset would carry the
/// point outside the square of half side `areaSizeHalf` round the origin has its offset reversed
/// instead, on its own, so the point keeps its distance from the player. The reversed point is
/// not tested again.
glm::vec3 Around(const glm::vec3& player, float angle, float radius, float areaSizeHalf);

}  // namespace Game::SpawnPoint
