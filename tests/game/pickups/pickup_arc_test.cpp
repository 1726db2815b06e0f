/*
 * Checks the arithmetic of a pickup's flight: the point on the arc for a given share of the way,
 * and the seconds a flight takes. Both tests walk a table and name the failing case.
 */
#include "game/pickups/pickup_arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Game {
namespace {

struct ArcCase {
    const char* name;
    float t;
    float jumpHeight;
    // Share of pi the sine has covered at t = 1: with a height of 2, a phase of 0.75 ends at 2 *
    // sin(0.75 * pi) = 1.41421.
    float phase;
    /// Expected share of the way from the start to the player, and lift.
    float along;
    float lift;
};

TEST(PickupArcTest, APointLiesOnTheLineTowardsThePlayerLiftedByTheSineArc) {
    const ArcCase cases[] = {
        {"start", 0.0f, 2.0f, 0.75f, 0.0f, 0.0f},
        {"end stays above the player", 1.0f, 2.0f, 0.75f, 1.0f, 1.41421f},
        {"the top of the arc", 1.0f / 1.5f, 2.0f, 0.75f, 1.0f / 1.5f, 2.0f},
        {"a half phase lands", 1.0f, 3.0f, 1.0f, 1.0f, 0.0f},
        {"past the end the line is held", 1.25f, 2.0f, 0.75f, 1.0f,
         2.0f * std::sin(0.9375f * PickupArc::kPi)},
        {"before the start the line is held", -0.5f, 2.0f, 0.75f, 0.0f,
         2.0f * std::sin(-0.375f * PickupArc::kPi)},
    };
    const glm::vec3 from(4.0f, 0.0f, 1.0f);
    const glm::vec3 player(0.0f, 0.5f, -3.0f);
    for (const ArcCase& c : cases) {
        // The share along the line stays within 0 to 1, but the lift keeps following t, so t =
        // -0.5 gives a point below the start.
        const glm::vec3 expected = from + c.along * (player - from) + glm::vec3(0.0f, c.lift, 0.0f);
        const glm::vec3 got = PickupArc::Point(from, player, c.t, c.jumpHeight, c.phase);
        EXPECT_NEAR(got.x, expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(got.y, expected.y, 1e-4f) << c.name;
        EXPECT_NEAR(got.z, expected.z, 1e-4f) << c.name;
    }
}

TEST(PickupArcTest, AFlightLastsTheDistanceDividedByTheJumpTime) {
    struct Case {
        float distance, jumpTime, seconds;
    };
    // A larger jump time shortens the flight: 4 / 2 = 2 seconds.
    const Case cases[] = {
        {4.0f, 1.0f, 4.0f}, {4.0f, 2.0f, 2.0f}, {3.0f, 0.5f, 6.0f}, {0.0f, 1.0f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PickupArc::FlightSeconds(c.distance, c.jumpTime), c.seconds)
            << c.distance << " / " << c.jumpTime;
}

}  // namespace
}  // namespace Game
