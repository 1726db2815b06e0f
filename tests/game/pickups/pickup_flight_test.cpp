/*
 * Checks the flight of a pickup over time: its length, its path, how it follows the player, and
 * that one drop pays once however often it is touched. A test drops a pickup, steps one frame so
 * that it takes the player, touches it to start the flight, then advances in frames of 0.02
 * seconds. Times given to StepUntil count from the last Restart, so later calls in a test continue
 * the same clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/pickups/pickup_arc.h"
#include "tests/game/pickups/pickup_rig.h"

namespace Game {
namespace {

using PickupTests::PickupRig;

class PickupFlightTest : public ::testing::Test {
protected:
    Engine::SceneObject& DropAndSettle(bool isFood, glm::vec3 at = {4.0f, 0.0f, 0.0f}) {
        Engine::SceneObject& drop = rig.Drop(isFood, at);
        rig.Step(1);
        return drop;
    }
    void Touch(Engine::SceneObject& drop) { PickupRig::PickupOf(drop).Interact(); }
    std::size_t Count(const std::string& prefix) const {
        return static_cast<std::size_t>(
            std::count_if(rig.log.begin(), rig.log.end(),
                          [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; }));
    }
    // The root is what flies; the pickup's child sits 0.5 above it, so heights read here leave
    // that offset out.
    static glm::vec3 RootOf(Engine::SceneObject& drop) { return drop.GetTransform().Position(); }

    PickupRig rig;
};

TEST_F(PickupFlightTest, AFlightLastsTheStartingDistanceDividedByTheJumpTime) {
    struct Case {
        glm::vec3 at;
        float jumpTime;
        float seconds;
    };
    // The third spot is sqrt(1.8 * 1.8 + 2.4 * 2.4) = 3 units away, and 3 / 0.5 = 6 seconds.
    const Case cases[] = {
        {{4, 0, 0}, 1.0f, 4.0f},
        {{0, 0, -4}, 2.0f, 2.0f},
        {{1.8f, 0, 2.4f}, 0.5f, 6.0f},
    };
    for (const Case& c : cases) {
        Engine::SceneObject& drop = DropAndSettle(false, c.at);
        PickupRig::MoneyOf(drop).jumpTime = c.jumpTime;
        Touch(drop);
        rig.Restart();
        // Two frames before the end the drop must still fly, and one frame after it the drop must
        // be gone, which pins the length closely.
        rig.StepUntil(c.seconds - 0.04f);
        EXPECT_TRUE(drop.ActiveSelf()) << c.seconds << " s: still flying";
        rig.StepUntil(c.seconds + 0.02f);
        EXPECT_FALSE(drop.ActiveSelf()) << c.seconds << " s: collected";
    }
}

TEST_F(PickupFlightTest, APickupOnThePlayerIsCollectedInTheNextFrame) {
    Engine::SceneObject& drop = DropAndSettle(true, {0, 0, 0});
    Touch(drop);
    // A distance of zero gives a flight of zero seconds, so one frame is enough to land and pay.
    rig.Step(1);
    EXPECT_FALSE(drop.ActiveSelf());
    EXPECT_EQ(rig.stats.value, 15);
}

TEST_F(PickupFlightTest, TheFlightEasesInAlongTheArc) {
    Engine::SceneObject& drop = DropAndSettle(false);
    Touch(drop);
    rig.Restart();
    rig.StepUntil(2.0f);
    // Half the time with ease-in cubic is an eighth of the way.
    const glm::vec3 expected = PickupArc::Point({4, 0, 0}, {0, 0, 0}, 0.125f, 2.0f, 0.75f);
    EXPECT_NEAR(RootOf(drop).x, 3.5f, 0.02f);
    EXPECT_NEAR(RootOf(drop).y, expected.y, 0.02f);
    // The same height as a plain number, 2 * sin(0.125 * 0.75 * pi), so the check doesn't rest on
    // PickupArc alone.
    EXPECT_NEAR(RootOf(drop).y, 0.5806f, 0.02f);
    // The top of the arc, a full jump height, comes at two thirds of the eased way.
    rig.StepUntil(3.5f);
    // At 3.5 of 4 seconds the eased share is 0.875 cubed, about 0.67. That is just past two
    // thirds, hence the wider tolerance on x.
    EXPECT_NEAR(RootOf(drop).y, 2.0f, 0.01f);
    EXPECT_NEAR(RootOf(drop).x, 4.0f / 3.0f, 0.05f);
}

TEST_F(PickupFlightTest, APlayerWhoMovesIsFollowedButTheFlightKeepsItsLength) {
    Engine::SceneObject& drop = DropAndSettle(false);
    Touch(drop);
    rig.Restart();
    rig.StepUntil(3.0f);
    // The length was fixed at the touch, 4 units for 4 seconds, so moving the player changes where
    // the drop lands but not when.
    rig.PlacePlayer({-1.0f, 0.0f, 3.0f});
    rig.StepUntil(3.96f);
    EXPECT_TRUE(drop.ActiveSelf());
    rig.StepUntil(4.02f);
    EXPECT_FALSE(drop.ActiveSelf());
    EXPECT_EQ(Count("drop off at (-1.00, 1.41, 3.00)"), 1u) << "it lands above where the player is";
}

TEST_F(PickupFlightTest, AReusedCloneStartsItsNextFlightFromWhereItWasDroppedAgain) {
    for (bool isFood : {false, true}) {
        Engine::SceneObject& first = DropAndSettle(isFood, {4, 0, 0});
        Touch(first);
        rig.Restart();
        rig.StepUntil(5.0f);
        rig.log.clear();

        Engine::SceneObject& again = DropAndSettle(isFood, {0, 0, -2});
        EXPECT_EQ(&again, &first) << "the pool hands the same clone out";
        EXPECT_EQ(rig.log.front(), "onEnable");
        Touch(again);
        rig.Restart();
        rig.StepUntil(0.2f);
        // A tenth of the time is only a thousandth of the eased way, so the clone must still be
        // close to its new spot. A start kept from the first flight would put it over 4 units off.
        EXPECT_LT(glm::distance(RootOf(again), glm::vec3(0, 0, -2)), 0.1f);
        rig.StepUntil(2.02f);
        EXPECT_FALSE(again.ActiveSelf()) << "two units away: two seconds";
        EXPECT_EQ(Count("drop off at (0.00, 1.41, 0.00)"), 1u);
        EXPECT_EQ(Count("pulse 75"), 1u);
    }
    // Two drops of each kind at 5 apiece: 1000 + 10 and 10 + 10.
    EXPECT_EQ(rig.stats.score, 1010) << "each drop paid once";
    EXPECT_EQ(rig.stats.value, 20);
}

TEST_F(PickupFlightTest, TouchesDuringTheFlightOrAfterLandingStartNothingAndPayNothing) {
    for (bool isFood : {false, true}) {
        rig.log.clear();
        Engine::SceneObject& drop = DropAndSettle(isFood);
        Touch(drop);
        rig.Restart();
        rig.StepUntil(1.0f);
        Touch(drop);
        rig.StepUntil(3.0f);
        Touch(drop);
        rig.StepUntil(3.96f);
        EXPECT_TRUE(drop.ActiveSelf()) << "the first flight keeps its own end";
        // A flight started over by the touch at 1 or 3 seconds would still be in the air here.
        rig.StepUntil(4.02f);
        EXPECT_FALSE(drop.ActiveSelf());
        Touch(drop);
        // Long enough for a whole further 4 second flight to show up in the counts, had the touch
        // after landing started one.
        rig.StepUntil(9.0f);
        EXPECT_EQ(Count(isFood ? "onInteract" : "onPickup"), 1u);
        EXPECT_EQ(Count("onCollect"), 1u);
        EXPECT_EQ(Count("pulse 75"), 1u);
        EXPECT_EQ(Count("effect"), 1u);
        EXPECT_EQ(Count("drop off"), 1u);
    }
    EXPECT_EQ(rig.stats.score, 1005);
    EXPECT_EQ(rig.stats.value, 15);
}

TEST_F(PickupFlightTest, ADropSwitchedOffAndOnMidFlightStillPaysOnce) {
    Engine::SceneObject& drop = DropAndSettle(false);
    Touch(drop);
    rig.Restart();
    rig.StepUntil(1.0f);
    // Switching the holder off takes the drop under it along, in the middle of its flight.
    rig.holder->SetActive(false);
    rig.StepUntil(2.0f);
    rig.holder->SetActive(true);
    Touch(drop);
    // Leaves room for the second spent switched off; the test asks only for one payment, not for
    // an exact landing time.
    rig.StepUntil(6.0f);
    EXPECT_FALSE(drop.ActiveSelf());
    EXPECT_EQ(Count("onPickup"), 1u);
    EXPECT_EQ(rig.stats.score, 1005);
    EXPECT_EQ(Count("onEnable"), 2u) << "dropped, then switched back on";
}

TEST_F(PickupFlightTest, TheFirstFrameTakesThePlayerOnceAndAReusedCloneKeepsIt) {
    Engine::SceneObject& drop = DropAndSettle(false);
    PickupMoney& pickup = PickupRig::MoneyOf(drop);
    EXPECT_EQ(pickup.playerTrans, rig.player.character->myTransform);
    EXPECT_EQ(pickup.myTransform, Engine::Ref<Engine::Transform>(drop.GetTransform().Child(0)));
    Touch(drop);
    // Works without Restart: the count begins at zero, and the settling frame doesn't add to it.
    rig.StepUntil(5.0f);
    EXPECT_EQ(&DropAndSettle(false), &drop);
    EXPECT_EQ(pickup.playerTrans, rig.player.character->myTransform);
}

}  // namespace
}  // namespace Game
