/*
 * Plays the merge phase through the real grid, grabber and tutorial, and reads the tutorial's
 * progress from the name of the animator's current state. Build wires these around the fixture's
 * stats and ends with one world step, so a test that needs a saved item must write and save it
 * first. Purchases, drags and clicks then move the tutorial from buy to merge to action, and the
 * action button is shown at that last stage.
 */
#include "game/grid/tutorial_grid.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animator_controller.h"
#include "engine/core/scene_object.h"
#include "game/grid/slot_grabber.h"
#include "support/grid_fixture.h"

namespace Game {
namespace {

using TestSupport::GridFixture;

// The merge phase as a new player meets it: a grid, drag and drop, the tutorial and the action
// button, all driven through the pointer and the shop.
class MergePhaseTest : public ::testing::Test {
protected:
    void Build() {
        grid = &f.BuildGrid(f.stats);
        f.world.Scene().CreateObject("Grabber").AddComponent<SlotGrabber>();
        auto hints = std::make_shared<Engine::AnimatorController>("Tutorial");
        // No clip is attached, because the tests look at state names and never at playback.
        for (const char* state : {"idle", "buy", "merge", "action"})
            hints->AddState(state, nullptr);
        Engine::SceneObject& buttonObject = f.world.Scene().CreateObject("Action");
        button = &buttonObject.AddComponent<Engine::Button>();
        Engine::SceneObject& tutorialObject = f.world.Scene().CreateObject("Tutorial");
        anim = &tutorialObject.AddComponent<Engine::Animator>(hints);
        tutorial = &tutorialObject.AddComponent<TutorialGrid>();
        tutorial->stats = &f.stats;
        tutorial->anim = Engine::Ref(*anim);
        tutorial->actionButton = Engine::Ref(*button);
        f.world.Step();
    }

    GridFixture f;
    GridSpacer* grid = nullptr;
    Engine::Button* button = nullptr;
    Engine::Animator* anim = nullptr;
    TutorialGrid* tutorial = nullptr;
};

TEST_F(MergePhaseTest, ANewPlayerBuysMergesAndIsShownTheActionButton) {
    Build();
    EXPECT_EQ(anim->GetCurrentStateName(), "buy");
    EXPECT_FALSE(button->Object().ActiveSelf());

    grid->BuyFood();
    EXPECT_EQ(anim->GetCurrentStateName(), "buy");
    grid->BuyFood();
    EXPECT_EQ(anim->GetCurrentStateName(), "merge");
    grid->BuyFood();
    // Three purchases at 200 take the starting 1000 down to 400.
    EXPECT_EQ(f.stats.score, 400);
    EXPECT_NE(f.ItemIn(2), nullptr) << "items fill the lowest free slots";

    // Slots 0 and 1 hold equal items of level 0, so the drop merges them into one of level 1 in
    // the target slot. Slot 2 keeps its item, which is the 2^0 in the sum below.
    f.Drag(f.SlotPixel(0), f.SlotPixel(1));
    EXPECT_EQ(f.ItemIn(1)->level, 1);
    EXPECT_EQ(anim->GetCurrentStateName(), "action");
    EXPECT_TRUE(button->Object().ActiveSelf());

    f.stats.InitValue();
    EXPECT_EQ(f.stats.value, 2 + 1) << "2^1 + 2^0";

    int clicks = 0;
    Engine::Subscription other = button->onClick.AddListener([&] { ++clicks; });
    button->Click();
    EXPECT_FALSE(tutorial->Object().ActiveSelf()) << "the tutorial ends";
    EXPECT_TRUE(button->Object().ActiveSelf()) << "the button stays";
    button->Click();
    EXPECT_EQ(clicks, 2) << "the button's other listeners stay wired";
}

TEST_F(MergePhaseTest, MovingAnItemCountsAsASetSlot) {
    Build();
    grid->BuyDrink();
    // Slot 6 is empty, so this is a move and not a merge. One purchase alone would leave the state
    // at "buy".
    f.Drag(f.SlotPixel(0), f.SlotPixel(6));
    EXPECT_EQ(anim->GetCurrentStateName(), "merge");
}

TEST_F(MergePhaseTest, APlayerWithASavedItemNeverSeesTheTutorial) {
    // Saved before Build, so the tutorial finds the item when it first runs.
    f.stats.inventory[4] = {FoodType::SOLID, 2};
    f.stats.Save();
    Build();
    EXPECT_FALSE(tutorial->Object().ActiveSelf());
    EXPECT_TRUE(button->Object().ActiveSelf()) << "the button is left as the scene has it";
    EXPECT_EQ(anim->GetCurrentStateName(), "idle");
}

}  // namespace
}  // namespace Game
