/*
 * Checks what collecting a pickup does: whom it pays, what it logs and in which order, and what
 * happens when an effect or the stats are absent. Each test drops a pickup through the rig's pool,
 * steps one frame, touches it and runs the frames past its landing. Events, payments, pulses,
 * vanishing and effects all write into the rig's one log, so a single comparison can cover their
 * order. The stats start at 1000 money and 10 energy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "tests/game/pickups/pickup_rig.h"

namespace Game {
namespace {

using PickupTests::Log;
using PickupTests::PickupRig;

struct OrderCase {
    const char* name;
    bool isFood;
    Log expected;
};

// Lets googletest print a failing parameter by its name; it is found through the namespace of
// OrderCase, so it has to stay beside it.
void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.name;
}

class PickupCollectionTest : public ::testing::Test {
protected:
    /// Drops a pickup 4 units from the player and lets the pickup take the player.
    Engine::SceneObject& DropAndSettle(bool isFood, glm::vec3 at = {4.0f, 0.0f, 0.0f}) {
        Engine::SceneObject& drop = rig.Drop(isFood, at);
        rig.Step(1);
        return drop;
    }
    /// Touches the pickup and lets its flight run well past its end.
    void Collect(Engine::SceneObject& drop) {
        PickupRig::PickupOf(drop).Interact();
        // Restart sets the frame count to zero so that the 6 seconds run from the touch. A drop 4
        // units away needs 4 seconds at the default jump time, which leaves 2 to spare.
        rig.Restart();
        rig.StepUntil(6.0f);
    }
    // Matches the start of an entry, so "effect" counts effects wherever they appeared and "score"
    // counts payments of any size.
    std::size_t Count(const std::string& prefix) const {
        return static_cast<std::size_t>(
            std::count_if(rig.log.begin(), rig.log.end(),
                          [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; }));
    }

    PickupRig rig;
};

class PickupOrderTest : public PickupCollectionTest,
                        public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PickupOrderTest, ArrivalPaysVanishesAboveThePlayerAndLeavesAnEffectInOrder) {
    const OrderCase& c = GetParam();
    Engine::SceneObject& drop = DropAndSettle(c.isFood);
    EXPECT_EQ(rig.log, (Log{"onEnable"}));
    // Removes the entry from the drop itself, so the expected lists begin with the touch.
    rig.log.clear();
    Collect(drop);
    EXPECT_EQ(rig.log, c.expected);
    EXPECT_FALSE(drop.ActiveSelf());
    EXPECT_TRUE(rig.rig.world.log.Entries().empty());
}

// The heights follow from the arc: the root ends 2 * sin(0.75 * pi) = 1.41 above the player, and
// the effect appears at the pickup's child, 0.5 higher at 1.91. The kinds differ in their last two
// steps: money shows its effect before the pulse, food after it.
INSTANTIATE_TEST_SUITE_P(BothKinds, PickupOrderTest,
                         ::testing::Values(OrderCase{"Money",
                                                     false,
                                                     {"onPickup", "onCollect", "score 1005",
                                                      "drop off at (0.00, 1.41, 0.00)",
                                                      "effect at (0.00, 1.91, 0.00)", "pulse 75"}},
                                           OrderCase{"Food",
                                                     true,
                                                     {"onInteract", "onCollect", "change 5",
                                                      "energy 15", "drop off at (0.00, 1.41, 0.00)",
                                                      "pulse 75", "effect at (0.00, 1.91, 0.00)"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupCollectionTest, TheEffectGoesUnderTheObjectThatHoldsTheDrops) {
    for (bool isFood : {false, true}) {
        Engine::SceneObject& drop = DropAndSettle(isFood);
        Collect(drop);
        const auto& children = rig.holder->GetTransform().Children();
        const auto effects = std::count_if(children.begin(), children.end(), [](const auto* c) {
            // The parameter is generic, so the word template is needed for the call to parse.
            return c->Object().template GetComponent<PickupTests::AppearProbe>() != nullptr;
        });
        // Both kinds share one effect template, so the count is still 1 after the food round.
        EXPECT_EQ(effects, 1) << (isFood ? "food" : "money")
                              << ": the one effect is reused, and it sits with the drops";
    }
}

TEST_F(PickupCollectionTest, MoneyPaysItsAmountWrappingAndNeverTouchesTheEnergy) {
    struct Case {
        std::int32_t score, amount, expected;
    };
    const Case cases[] = {
        {1000, 5, 1005},
        {1000, 0, 1000},
        {std::numeric_limits<std::int32_t>::max(), 1, std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) {
        rig.stats.score = c.score;
        rig.log.clear();
        Engine::SceneObject& drop = DropAndSettle(false);
        // Set on every pass, because the pool can hand back a clone that still holds the amount of
        // the case before.
        PickupRig::MoneyOf(drop).scoreAmount = c.amount;
        Collect(drop);
        EXPECT_EQ(rig.stats.score, c.expected) << c.amount;
        EXPECT_EQ(rig.stats.value, 10);
        EXPECT_EQ(Count("onPickup"), 1u) << "a drop worth nothing still flies";
        EXPECT_EQ(Count("pulse 75"), 1u) << "and still pulses";
        EXPECT_EQ(Count("energy"), 0u);
        EXPECT_EQ(Count("change"), 0u);
    }
}

TEST_F(PickupCollectionTest, FoodGivesEnergyThroughTheStatsAndNeverTouchesTheMoney) {
    Engine::SceneObject& drop = DropAndSettle(true);
    PickupRig::FoodOf(drop).valueAmount = 7;
    rig.stats.value = 0;
    Collect(drop);
    EXPECT_EQ(rig.stats.value, 7);
    EXPECT_EQ(rig.stats.score, 1000);
    EXPECT_EQ(Count("change 7"), 1u);
    EXPECT_EQ(Count("score"), 0u);
}

TEST_F(PickupCollectionTest, FoodWithoutACollectEffectPaysPulsesAndVanishesWithNoEffect) {
    // Has to come before the drop, since the flag is read while a clone is being built. For food
    // the effect is optional: no error is logged.
    rig.foodEffect = false;
    Engine::SceneObject& drop = DropAndSettle(true);
    Collect(drop);
    EXPECT_EQ(rig.stats.value, 15);
    EXPECT_EQ(Count("pulse 75"), 1u);
    EXPECT_FALSE(drop.ActiveSelf());
    EXPECT_EQ(Count("effect"), 0u);
    EXPECT_EQ(rig.rig.world.log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(PickupCollectionTest, MoneyWithoutItsCoinEffectPaysVanishesAndReportsTheMissingEffect) {
    rig.moneyEffect = false;
    Engine::SceneObject& drop = DropAndSettle(false);
    Collect(drop);
    EXPECT_EQ(rig.stats.score, 1005);
    EXPECT_FALSE(drop.ActiveSelf());
    // Unlike food, money logs an error naming the field, yet the payment and the vanishing still
    // go through.
    EXPECT_TRUE(rig.rig.world.log.Contains(Engine::LogLevel::Error, "coinPrefab"));
    EXPECT_EQ(Count("effect"), 0u);
}

TEST_F(PickupCollectionTest, APickupWithoutStatsReportsItAndPaysNobody) {
    // Clones copy this pointer when they are built, so it is cleared before the first drop.
    rig.paidInto = nullptr;
    Engine::SceneObject& drop = DropAndSettle(false);
    Collect(drop);
    EXPECT_TRUE(rig.rig.world.log.Contains(Engine::LogLevel::Error, "stats"));
    EXPECT_EQ(rig.stats.score, 1000);
    // The event is raised ahead of the payment, so it arrives even with nobody to pay.
    EXPECT_EQ(Count("onCollect"), 1u);
}

}  // namespace
}  // namespace Game
