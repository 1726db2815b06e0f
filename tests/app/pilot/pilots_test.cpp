/*
 * Checks how a command-line option chooses a pilot, and how single pilots answer hand-built views
 * without a running world. Arena views go to Steer along with the frame's time and give back a
 * stick direction, while grid views go to PlanGrid and give back one move. Each test makes its own
 * pilots, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/pilot/casual_pilot.h"
#include "app/pilot/pilot.h"

namespace App {
namespace {

TEST(Pilots, TheCommandLineNamesEachPilotAndABareBotIsTheSkilledOne) {
    // The bare option takes a path of its own, since the loop below always passes a name after the
    // equals sign.
    EXPECT_EQ(ParseOptions({"--bot"}).pilot, PilotKind::SKILLED);
    const std::pair<const char*, PilotKind> cases[] = {{"skilled", PilotKind::SKILLED},
                                                       {"casual", PilotKind::CASUAL},
                                                       {"careless", PilotKind::CARELESS},
                                                       {"still", PilotKind::STILL}};
    for (const auto& [name, kind] : cases) {
        const Options options = ParseOptions({std::string("--bot=") + name});
        EXPECT_TRUE(options.bot) << name;
        EXPECT_EQ(options.pilot, kind) << name;
    }
}

ArenaView ChasedFrom(glm::vec3 chaser) {
    ArenaView view;
    view.chasers = {chaser};
    return view;
}

// Between two looks the casual pilot keeps the stick where it was, whatever happens meanwhile.
TEST(Pilots, TheCasualPilotHoldsItsChoiceUntilItLooksAgain) {
    CasualPilot pilot(3);
    const glm::vec2 first = pilot.Steer(ChasedFrom({2.0f, 0.0f, 0.0f}), 0.0f);
    EXPECT_LT(first.x, 0.0f) << "it runs away from the chaser";
    EXPECT_EQ(pilot.Steer(ChasedFrom({-2.0f, 0.0f, 0.0f}), 0.2f), first);
    // This pilot keeps time between calls: 0.2 s was too short for a new look, but 0.2 + 0.25 =
    // 0.45 s is enough, so the chaser now on the left finally turns the stick right.
    const glm::vec2 later = pilot.Steer(ChasedFrom({-2.0f, 0.0f, 0.0f}), 0.25f);
    EXPECT_GT(later.x, 0.0f) << "after 0.45 s it has looked again";
}

TEST(Pilots, TheCarelessPilotWalksAtTheNearestEnemyAndTheStillOneStands) {
    // The chaser is 5 away (3-4-5 triangle) and the resting enemy 9, so the chaser is the target;
    // the stick is 3/5 = 0.6 and 4/5 = 0.8, with world z becoming stick y.
    ArenaView view = ChasedFrom({3.0f, 0.0f, 4.0f});
    view.resting = {{0.0f, 0.0f, 9.0f}};
    const glm::vec2 careless = MakePilot(PilotKind::CARELESS, 1)->Steer(view, 0.1f);
    EXPECT_NEAR(careless.x, 0.6f, 1e-5f);
    EXPECT_NEAR(careless.y, 0.8f, 1e-5f);
    EXPECT_EQ(MakePilot(PilotKind::STILL, 1)->Steer(view, 0.1f), glm::vec2(0.0f));
}

TEST(Pilots, TheCasualPilotMergesTheFirstEqualPairItSees) {
    GridView view;
    view.money = 1000;
    const SlotView food1{Game::FoodType::SOLID, 1, true};
    const SlotView food0{Game::FoodType::SOLID, 0, true};
    // Two pairs match: slots 0 and 3 at level 1, slots 1 and 4 at level 0. Scanning from slot 0
    // meets the level 1 pair first, and the later slot is moved onto the earlier.
    view.slots = {food1, food0, {}, food1, food0};
    const GridMove move = CasualPilot(1).PlanGrid(view);
    EXPECT_EQ(move.kind, GridMove::Kind::MERGE);
    EXPECT_EQ(move.from, 3u);
    EXPECT_EQ(move.to, 0u);
}

}  // namespace
}  // namespace App
