/*
 * Steps the targeting system frame by frame and checks which entry of the shared list it faces,
 * when it fires and which enemies it sends back. Markers and spawned enemies fill the list; the
 * chosen one becomes the character's facingTarget, and Shoot is raised once the delay has passed,
 * canShoot is true and the aim is good enough. The fixture listens to Shoot and notes target and
 * frame as text such as "Ahead@5".
 */
#include "game/shooting/targeting_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/pickups/i_pickup.h"
#include "tests/game/enemies/enemy_rig.h"

namespace Game {
namespace {

using EnemyTests::ArenaRig;
using EnemyTests::PlayerOptions;

// A player that never turns (it keeps facing +z), with targeting and no gun: the shots are
// recorded by name, with the frame they came in.
class TargetingTest : public ::testing::Test {
protected:
    // Static because the constructor needs the result to build arena, before the fixture's members
    // exist.
    static PlayerOptions Still() {
        PlayerOptions options;
        options.withGun = false;
        options.turn = 0.0f;
        return options;
    }
    TargetingTest() : arena(Still()) {
        arena.targeting->Shoot.AddPersistentListener([this](Engine::Transform& target) {
            shots.push_back(target.Object().Name() + "@" + std::to_string(frame));
        });
    }
    // The default frame of 0.125 s is exact in binary, so four of them add up to exactly 0.5 and
    // the delay can be checked without rounding. The counter goes up before the step, so the first
    // frame is number 1.
    void Frames(int count, float seconds = 0.125f) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            arena.rig.world.Step(1, seconds);
        }
    }

    ArenaRig arena;
    std::vector<std::string> shots;
    int frame = 0;
};

struct ChoiceCase {
    const char* name;
    std::vector<glm::vec3> entries;
    int chosen;  // index into entries, -1 for none
};

class TargetChoiceTest : public TargetingTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Markers are added in the order of the entries, so an index here is also the place in the list
// that settles a tie. One frame is enough, as a target is faced before a shot is due.
TEST_P(TargetChoiceTest, TheNearestEntryWithinRangeIsFacedAndTheEarlierWinsATie) {
    const ChoiceCase& c = GetParam();
    for (std::size_t i = 0; i < c.entries.size(); ++i)
        arena.Marker(std::string("E").append(std::to_string(i)), c.entries[i]);
    Frames(1);
    const glm::vec3 facing = arena.player.character->facingTarget;
    if (c.chosen < 0)
        EXPECT_EQ(facing, glm::vec3(0.0f)) << "with no target it faces where it runs";
    else
        EXPECT_EQ(facing, c.entries[static_cast<std::size_t>(c.chosen)]);
}

// The range of 5 is exclusive. In HeightCounts the entry is 3 away on the ground, but with its
// height the distance is sqrt(16 + 9) = 5, so it is out of range too.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetChoiceTest,
    ::testing::Values(ChoiceCase{"ExactlyShootDistanceIsOutOfRange", {{0, 0, 5}}, -1},
                      ChoiceCase{"NearestWins", {{0, 0, 4}, {0, 0, 2}, {0, 0, 3}}, 1},
                      ChoiceCase{"TieGoesToTheEarlier", {{0, 0, 3}, {3, 0, 0}, {-3, 0, 0}}, 0},
                      ChoiceCase{"TieOtherOrder", {{3, 0, 0}, {0, 0, 3}}, 0},
                      ChoiceCase{"HeightCounts", {{0, 4, 3}}, -1}, ChoiceCase{"NoEnemies", {}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The enemy at 25 is first in the list and is taken out of it, yet the entries behind it are still
// looked at: the one at 20 and the marker remain, and the marker is faced.
TEST_F(TargetingTest, AFarEnemyIsSentBackAndTheScanGoesOnToTheNextEntry) {
    InputAI& far = arena.Spawn({0, 0, 25});
    InputAI& atLimit = arena.Spawn({0, 0, 20});
    far.isDisabled = atLimit.isDisabled = true;
    arena.Marker("Near", {0, 0, 2});
    arena.log.clear();
    Frames(1);
    EXPECT_EQ(arena.log, (EnemyTests::Log{"onRespawn Blob"}));
    EXPECT_FALSE(far.Object().ActiveSelf());
    EXPECT_TRUE(atLimit.Object().ActiveSelf()) << "exactly maxEnemyDist away is not sent back";
    ASSERT_EQ(ArenaRig::AiList().size(), 2u);
    EXPECT_EQ(arena.player.character->facingTarget, glm::vec3(0, 0, 2));
}

// Four frames bring the timer to 0.5 s and the fifth fires; the count then starts over, which
// gives frame 10.
TEST_F(TargetingTest, TheFirstShotComesTheFrameAfterTheDelayHasPassed) {
    arena.Marker("Ahead", {0, 0, 3});
    Frames(10);
    EXPECT_EQ(shots, (std::vector<std::string>{"Ahead@5", "Ahead@10"}));
}

TEST_F(TargetingTest, ABulletInFlightHoldsTheNextShotUntilItLands) {
    arena.Marker("Ahead", {0, 0, 3});
    arena.targeting->canShoot = false;
    Frames(8);
    EXPECT_TRUE(shots.empty());
    // The timer stops at 0.5 instead of running on to 1.0 over the eight frames, and the shot goes
    // out in the first frame after the release.
    EXPECT_EQ(arena.targeting->time, 0.5f);
    arena.targeting->canShoot = true;
    Frames(1);
    EXPECT_EQ(shots, (std::vector<std::string>{"Ahead@9"}));
}

struct AimCase {
    const char* name;
    glm::vec3 offset;
    bool shot;
};

class AimTest : public TargetingTest, public ::testing::WithParamInterface<AimCase> {};

// The test weighs the cosine by the distance: 0.6 units straight ahead is just enough.
TEST_P(AimTest, TheOffsetAlongTheFacingMustReachTheThreshold) {
    arena.Marker("Target", GetParam().offset);
    // The fifth frame is the first in which the delay allows a shot, so there is at most one.
    Frames(5);
    EXPECT_EQ(shots.size(), GetParam().shot ? 1u : 0u);
}

// With the player facing +z, cosine times distance is simply the z of the offset. FarAndWide is 3
// units away with a cosine of 0.6, giving 1.8, which is enough; NearAndWide gives 0.5 and falls
// short.
INSTANTIATE_TEST_SUITE_P(Cases, AimTest,
                         ::testing::Values(AimCase{"ExactlyThreshold", {0, 0, 0.6f}, true},
                                           AimCase{"JustShort", {0, 0, 0.59f}, false},
                                           AimCase{"FarAndWide", {2.4f, 0, 1.8f}, true},
                                           AimCase{"NearAndWide", {1, 0, 0.5f}, false},
                                           AimCase{"Behind", {0, 0, -2}, false},
                                           AimCase{"Beside", {3, 0, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TargetingTest, ATargetTurnsTheCharacterWhenItCanTurn) {
    arena.player.character->turn = 5.0f;
    arena.Marker("Side", {3, 0, 0});
    // Twenty frames of 0.02 s are 0.4 s, still inside the delay; the thirty that follow bring the
    // total to 1 s, so a shot is due by then.
    Frames(20, 0.02f);
    const glm::vec3 forward = arena.PlayerTransform().Forward();
    EXPECT_GT(forward.x, 0.9f);
    arena.rig.world.Step(30, 0.02f);
    EXPECT_FALSE(shots.empty()) << "once turned, it fires";
}

// Counts its calls, so that a touch which started the pickup twice would show as 2.
class FakePickup : public Engine::Component, public IPickup {
public:
    void Interact() override { ++interactions; }
    int interactions = 0;
};

TEST_F(TargetingTest, APickupTouchedByThePlayerIsStarted) {
    Engine::SceneObject& drop = arena.rig.world.Create("Drop");
    drop.GetTransform().Position({0, 0.5f, 3});
    auto& trigger = drop.AddComponent<Engine::Collider>();
    trigger.SetSphere(0.3f);
    trigger.isTrigger = true;
    auto& pickup = drop.AddComponent<FakePickup>();
    Frames(1, 0.02f);
    EXPECT_EQ(pickup.interactions, 0);
    drop.GetTransform().Position({0, 0.5f, 0.2f});
    Frames(1, 0.02f);
    EXPECT_EQ(pickup.interactions, 1);
}

// No frame is stepped, so both events have to be raised within the calls themselves.
TEST_F(TargetingTest, ActivatingAndDisablingThePlayerRaiseTheirEvents) {
    arena.targeting->ActivatePlayer();
    arena.targeting->DisablePlayer();
    EXPECT_EQ(arena.Lines("on"), (std::vector<std::string>{"onActivate", "onDisable"}));
}

}  // namespace
}  // namespace Game
