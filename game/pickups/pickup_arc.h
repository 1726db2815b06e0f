#pragma once

#include <glm/glm.hpp>

namespace Game::PickupArc {

/// The single-precision pi the arc is measured with.
inline constexpr float kPi = 3.1415927f;

/// Where a pickup stands at tween value `t` of a flight from `from` towards `player`: the
/// straight line (clamped to its ends) lifted by sin(t * pi * phase) * jumpHeight along world up.
glm::vec3 Point(const glm::vec3& from, const glm::vec3& player, float t, float jumpHeight,
                float phase);

/// Seconds of a flight starting `distance` from the player: the distance divided by
/// `jumpTime`, so a larger jumpTime is a faster flight.
float FlightSeconds(float distance, float jumpTime);

}  // namespace Game::PickupArc
