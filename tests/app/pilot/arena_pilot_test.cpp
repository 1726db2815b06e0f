/*
 * Checks the pilot's decisions one view at a time, with no world running: a view is filled in by
 * hand, Steer turns it into a stick direction, and that direction is compared with the wanted one.
 * The table covers fleeing, walls, coins, resting enemies and the finish, with a tolerance in the
 * angle so that the pilot's weights can be tuned. The single tests after it pin down cases where
 * the pilot should hold back, and that it gives repeatable answers.
 */
#include "app/pilot/arena_pilot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace App {
namespace {

// Everything lies on the ground plane. The stick's y stands for the world's z, so a coin at
// Spot(0, 3) wants the stick at (0, 1).
glm::vec3 Spot(float x, float z) {
    return {x, 0.0f, z};
}

// One arena of 50 by 50 round the origin, with what each case puts in it.
struct PilotCase {
    std::string name;
    glm::vec3 player;
    std::vector<glm::vec3> chasers;
    std::vector<glm::vec3> resting;
    std::vector<glm::vec3> pickups;
    std::optional<glm::vec3> finish;
    /// The stick's direction must lie within about 45 degrees of this one.
    glm::vec2 wanted;
};

// The arena's bounds are not set here and keep the defaults of ArenaView.
ArenaView PilotViewOf(const PilotCase& c) {
    ArenaView view;
    view.player = c.player;
    view.chasers = c.chasers;
    view.resting = c.resting;
    view.pickups = c.pickups;
    view.finish = c.finish;
    return view;
}

class ArenaPilotTest : public ::testing::TestWithParam<PilotCase> {};

TEST_P(ArenaPilotTest, SteersTheWayTheSituationAsks) {
    const PilotCase& c = GetParam();
    ArenaPilot pilot;
    const glm::vec2 stick = pilot.Steer(PilotViewOf(c));
    // Has to stop the test, because normalizing a stick of length zero below would give no usable
    // direction.
    ASSERT_GT(glm::length(stick), 0.3f);
    EXPECT_LE(glm::length(stick), 1.0f + 1e-5f);
    // The dot product of two unit vectors is the cosine of their angle, and cos 45° is about
    // 0.707.
    EXPECT_GT(glm::dot(glm::normalize(stick), glm::normalize(c.wanted)), 0.7f)
        << "stick (" << stick.x << ", " << stick.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Decisions, ArenaPilotTest,
    ::testing::Values(
        PilotCase{"BacksAwayFromANearChaser", Spot(0, 0), {Spot(3, 0)}, {}, {}, {}, {-1, 0}},
        PilotCase{"BacksAwayFromTwoChasersOnOneSide",
                  Spot(0, 0),
                  {Spot(2, 2), Spot(2, -2)},
                  {},
                  {},
                  {},
                  {-1, 0}},
        PilotCase{"SlidesAlongTheWallInsteadOfIntoIt",
                  Spot(24, 0),
                  {Spot(21, 0.5f)},
                  {},
                  {},
                  {},
                  {0, -1}},
        PilotCase{
            "LeavesACornerAlongTheOpenWall", Spot(24, 24), {Spot(21, 21.5f)}, {}, {}, {}, {0, -1}},
        PilotCase{"FetchesACoinWhenNothingIsNear",
                  Spot(0, 0),
                  {},
                  {Spot(0, 12)},
                  {Spot(3, 0)},
                  {},
                  {1, 0}},
        PilotCase{"FetchesACoinWhileTheChasersAreFar",
                  Spot(0, 0),
                  {Spot(-9, 0)},
                  {},
                  {Spot(0, 3)},
                  {},
                  {0, 1}},
        PilotCase{
            "WalksUpToARestingEnemyToWakeIt", Spot(0, 0), {}, {Spot(0, -12)}, {}, {}, {0, -1}},
        PilotCase{"HeadsForTheFinish", Spot(5, 5), {}, {}, {}, Spot(0, 0), {-1, -1}},
        PilotCase{"PicksUpWhatIsLeftBeforeTheFinish",
                  Spot(5, 5),
                  {},
                  {},
                  {Spot(8, 5)},
                  Spot(0, 0),
                  {1, 0}}),
    [](const ::testing::TestParamInfo<PilotCase>& info) { return info.param.name; });

// The chaser stands 2.8 behind the coin. In the table's case of a coin fetched while chasers are
// far, that distance is about 9.5.
TEST(ArenaPilot, LeavesACoinLyingWhileAChaserIsNearIt) {
    ArenaView view;
    view.chasers = {Spot(0, 5.8f)};
    view.pickups = {Spot(0, 3)};
    const glm::vec2 stick = ArenaPilot().Steer(view);
    EXPECT_LE(stick.y, 0.0f) << "no step towards the coin and the chaser beside it";
}

TEST(ArenaPilot, WaitsForAChaserBeyondTheGunsReachToComeCloser) {
    ArenaView view;
    view.chasers = {Spot(0, 6)};
    EXPECT_EQ(ArenaPilot().Steer(view), glm::vec2(0.0f));
}

// Asking the same pilot twice shows that no earlier call colours the answer, and asking a second
// one shows that it does not depend on the instance.
TEST(ArenaPilot, TheSameViewGivesTheSameDirection) {
    ArenaView view;
    view.player = Spot(3, -2);
    view.chasers = {Spot(5, -1), Spot(1, 1), Spot(2, -5)};
    view.resting = {Spot(-10, 3)};
    ArenaPilot first;
    ArenaPilot second;
    const glm::vec2 once = first.Steer(view);
    EXPECT_EQ(first.Steer(view), once);
    EXPECT_EQ(second.Steer(view), once);
}

}  // namespace
}  // namespace App
