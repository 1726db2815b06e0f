#include "game/pickups/pickup_arc.h"

#include <algorithm>
#include <cmath>

namespace Game::PickupArc {

glm::vec3 Point(const glm::vec3& from, const glm::vec3& player, float t, float jumpHeight,
                float phase) {
    const float along = std::clamp(t, 0.0f, 1.0f);
    const float lift = std::sin(t * kPi * phase) * jumpHeight;
    return from + along * (player - from) + glm::vec3(0.0f, lift, 0.0f);
}

float FlightSeconds(float distance, float jumpTime) {
    // A zero jumpTime gives an infinite or undefined length; the tween runner treats those as
    // an instant flight.
    return distance / jumpTime;
}

}  // namespace Game::PickupArc
