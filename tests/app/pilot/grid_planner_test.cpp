/*
 * Checks which move the planner picks for a merge grid: merge, buy food, buy drink or go and
 * fight. The table gives one grid, the money and the price per case and compares only the kind of
 * move, while a separate test checks which slots a merge joins. The last test applies the
 * planner's own moves to a model grid until it chooses to fight, which shows that the single
 * decisions add up to a plan that ends.
 */
#include "app/pilot/grid_planner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace App {
namespace {

using Game::FoodType;
using Kind = GridMove::Kind;

constexpr SlotView kEmpty{};

// An item with canUpgrade false is at the top level and cannot be merged, even with its equal.
SlotView Food(int level, bool canUpgrade = true) {
    return {FoodType::SOLID, level, canUpgrade};
}

SlotView Drink(int level, bool canUpgrade = true) {
    return {FoodType::DRINK, level, canUpgrade};
}

// Sixteen slots: the given ones first, the rest empty (or `filler` everywhere else).
std::vector<SlotView> Grid(std::vector<SlotView> slots, SlotView filler = kEmpty) {
    slots.resize(16, filler);
    return slots;
}

struct PlanCase {
    std::string name;
    GridView view;
    Kind wanted;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const PlanCase& c, std::ostream* os) {
    *os << c.name;
}

class GridPlannerTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(GridPlannerTest, ChoosesTheMoveAPlayerWould) {
    EXPECT_EQ(PlanGridMove(GetParam().view).kind, GetParam().wanted);
}

// Each view lists the slots, the money and the price. Money equal to the price still buys, while
// 199 against 200 does not. The cases without a merge or a purchase must fall through to fighting.
INSTANTIATE_TEST_SUITE_P(
    Moves, GridPlannerTest,
    ::testing::Values(
        PlanCase{"BuysFoodFirstOnAnEmptyGrid", {Grid({}), 1000, 200}, Kind::BUY_FOOD},
        PlanCase{"BuysTheTwinOfALoneFood", {Grid({Food(0), Drink(1)}), 1000, 200}, Kind::BUY_FOOD},
        PlanCase{
            "BuysTheTwinOfALoneDrink", {Grid({Food(1), Drink(0)}), 1000, 200}, Kind::BUY_DRINK},
        PlanCase{"BuysTheKindTheGridHoldsLessOf",
                 {Grid({Food(2), Drink(1)}), 1000, 200},
                 Kind::BUY_DRINK},
        PlanCase{"BuysWithExactlyThePrice", {Grid({}), 200, 200}, Kind::BUY_FOOD},
        PlanCase{"FightsWhenTheMoneyIsShort", {Grid({Food(0)}), 199, 200}, Kind::FIGHT},
        PlanCase{"FightsWhenTheGridIsFull", {Grid({}, Food(9, false)), 5000, 200}, Kind::FIGHT},
        PlanCase{"FightsWithNoSlotsAtAll", {{}, 5000, 200}, Kind::FIGHT},
        PlanCase{"MergesBeforeBuying", {Grid({Food(0), kEmpty, Food(0)}), 1000, 200}, Kind::MERGE},
        PlanCase{"NeverMergesTwoItemsAtTheTopLevel",
                 {Grid({Food(5, false), Food(5, false)}), 0, 200},
                 Kind::FIGHT},
        PlanCase{"NeverMergesUnequalKinds", {Grid({Food(1), Drink(1)}), 0, 200}, Kind::FIGHT},
        PlanCase{"NeverMergesUnequalLevels", {Grid({Food(1), Food(2)}), 0, 200}, Kind::FIGHT}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

// There are two pairs: Food(3) in slots 0 and 2, and Drink(1) in slots 1 and 4. The lower level
// wins although its pair starts later, so slot 4 is dragged onto slot 1.
TEST(GridPlanner, DragsTheLaterOfTheLowestEqualPairOntoTheEarlier) {
    const GridView view{Grid({Food(3), Drink(1), Food(3), kEmpty, Drink(1)}), 0, 200};
    const GridMove move = PlanGridMove(view);
    ASSERT_EQ(move.kind, Kind::MERGE);
    EXPECT_EQ(move.from, 4u);
    EXPECT_EQ(move.to, 1u);
}

// Each purchase and merge played out on a model grid: the money buys five items, whose pairs
// merge, and the player fights with every coin spent and no pair left.
TEST(GridPlanner, SpendsEveryCoinAndLeavesNoPairToMerge) {
    GridView view{Grid({}), 1000, 200};
    int moves = 0;
    for (GridMove move = PlanGridMove(view); move.kind != Kind::FIGHT; move = PlanGridMove(view)) {
        // A plan that keeps finding moves would hang the test, so it is cut off far above the few
        // moves that five purchases need.
        ASSERT_LT(++moves, 100) << "the plan never ends";
        if (move.kind == Kind::MERGE) {
            // The item dropped on rises one level and the dragged one leaves its slot free, which
            // is how the slots can be bought into again.
            ++view.slots[move.to].level;
            view.slots[move.from] = kEmpty;
            continue;
        }
        view.money -= view.price;
        const FoodType kind = move.kind == Kind::BUY_FOOD ? FoodType::SOLID : FoodType::DRINK;
        // A purchase lands in the first empty slot at level 0.
        for (SlotView& slot : view.slots) {
            if (slot.type == FoodType::EMPTY) {
                slot = {kind, 0, true};
                break;
            }
        }
    }
    EXPECT_EQ(view.money, 0);
    int worth = 0;
    for (std::size_t a = 0; a < view.slots.size(); ++a) {
        const SlotView& slot = view.slots[a];
        if (slot.type != FoodType::EMPTY)
            worth += 1 << slot.level;
        // Starting at a + 1 compares each pair once and no slot with itself.
        for (std::size_t b = a + 1; b < view.slots.size(); ++b) {
            EXPECT_FALSE(slot.type != FoodType::EMPTY && slot.type == view.slots[b].type &&
                         slot.level == view.slots[b].level)
                << "slots " << a << " and " << b << " still make a pair";
        }
    }
    // An item of level n counts 2^n, so merging two equals keeps the sum: 1 + 1 becomes 2. Five
    // purchases at 200 from 1000 therefore still total 5, for instance as 2 + 2 + 1.
    EXPECT_EQ(worth, 5) << "merging keeps the energy that buying raised";
}

}  // namespace
}  // namespace App
