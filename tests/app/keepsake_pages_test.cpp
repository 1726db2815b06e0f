/*
 * Runs the game scene through simulated frames and taps, then looks up interface objects by name
 * to check level badges, the collection page, the energy hint and the victory confetti. Each test
 * owns a GameStart, so no scene state leaks from one to another. The usual path is to change game
 * state or tap a button, step frames so the interface can catch up, then read active flags, texts
 * and colours. The energy hint test builds two games in turn and carries the first one's save
 * folder over to the second.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/collection_page.h"
#include "app/scenes/confetti.h"
#include "app/scenes/energy_hint.h"
#include "app/scenes/level_badges.h"
#include "app/scenes/merge_feedback.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/flow/transition_events.h"
#include "game/grid/grid_spacer.h"
#include "game/grid/item_names.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_item.h"
#include "game/stats/player_stats.h"
#include "integration_start.h"
#include "support/temp_folder.h"

namespace {

using AppTest::GameStart;

class KeepsakePagesTest : public ::testing::Test {
protected:
    // The scene gets one frame before a test body looks for objects in it.
    KeepsakePagesTest() : game(start.Game()) { start.Step(); }
    // The number is the slot's index in the grid's detectorList: index 5 belongs to "Level Badge
    // 5".
    Engine::SceneObject& Badge(int slot) {
        return start.Find("Level Badge " + std::to_string(slot));
    }
    std::string Numeral(int slot) {
        return start.Find("Level Badge " + std::to_string(slot) + " Text")
            .GetComponent<Engine::UiText>()
            ->text;
    }

    // Must stay declared before `game`: members are built in declaration order, and `game` is a
    // reference obtained from `start`.
    GameStart start;
    App::GameScene& game;
};

// The badge carries the item's level as a numeral, one more than its index, past what pips can
// show, and goes when the slot is emptied.
TEST_F(KeepsakePagesTest, EachItemShowsItsLevelAsANumeralOnItsBadge) {
    Game::SlotDetector& slot = *game.grid.detectorList.at(5);
    EXPECT_FALSE(Badge(5).ActiveSelf()) << "an empty slot shows no badge";
    // Indexes 0, 3 and 9 must read "1", "4" and "10", so the last one also covers a numeral of two
    // digits.
    for (const int level : {0, 3, 9}) {
        // Emptying the slot first means each round puts its item into a free slot, not on top of
        // the last round's item.
        slot.SetSlotItem(nullptr);
        slot.SetSlotItem(game.grid.SpawnItem(Game::FoodType::DRINK, level));
        start.Step();
        ASSERT_TRUE(Badge(5).ActiveSelf()) << level;
        EXPECT_EQ(Numeral(5), std::to_string(level + 1));
    }
    // The item's object is switched off here instead of calling SetSlotItem(nullptr), so this way
    // of losing an item must hide the badge too.
    slot.GetSlotItem()->Object().SetActive(false);
    start.Step();
    EXPECT_FALSE(Badge(5).ActiveSelf());
}

// The collection is opened from the pause and from the settings' About page; Close comes back to
// the panel it was opened over.
struct Opening {
    // Becomes the last part of the generated test name, where GoogleTest accepts only letters,
    // digits and underscores.
    const char* name;
    // Picks both the route to the page and the panel that must step aside for it and return.
    bool paused;
    const char* button;
};

class CollectionPageTest : public ::testing::TestWithParam<Opening> {
protected:
    CollectionPageTest() : game(start.Game()) { start.Step(); }
    App::CollectionPage& Page() {
        return *start.Find("Collection").GetComponent<App::CollectionPage>();
    }
    Engine::SceneObject& Panel() {
        return GetParam().paused ? game.pause.panel : game.settings.panel;
    }

    GameStart start;
    App::GameScene& game;
};

TEST_P(CollectionPageTest, ShowsNamesForWhatWasMadeAndSilhouettesForTheRest) {
    // The two items differ in both type and level. A page that matched on level alone would also
    // name DRINK 0, and one that matched on type alone would name every SOLID card.
    game.managers.keepsakes.Make(Game::FoodType::SOLID, 0);
    game.managers.keepsakes.Make(Game::FoodType::DRINK, 3);
    if (GetParam().paused) {
        game.pause.control.Pause();
    } else {
        // The settings route needs two taps before the collection button can be reached: the
        // button that opens the settings, then the About tab.
        start.Tap(game.settings.open.Object().Name());
        start.Tap("About Tab");
    }
    start.Step();
    start.Tap(GetParam().button);
    ASSERT_TRUE(Page().IsOpen());
    EXPECT_FALSE(Panel().ActiveSelf()) << "the page stands in the panel's place";
    // Asserted before the loop, which would otherwise pass without checking anything if the page
    // had no cards.
    ASSERT_EQ(Page().cards.size(), 20u);
    for (const App::CollectionPage::Card& card : Page().cards) {
        const bool made = (card.type == Game::FoodType::SOLID && card.level == 0) ||
                          (card.type == Game::FoodType::DRINK && card.level == 3);
        SCOPED_TRACE(std::to_string(static_cast<int>(card.type)) + "/" +
                     std::to_string(card.level));
        EXPECT_EQ(
            card.name->text,
            made ? start.content.assets.Get<Game::ItemNames>("ItemNames").Of(card.type, card.level)
                 : std::string(App::CollectionPage::kUnknownName));
        // Comparing with `made` checks both directions: a made item must have its kind's colour,
        // and an unmade one must not.
        EXPECT_EQ(card.picture->color == App::KindColour(card.type), made)
            << "made items in their colour, the rest as silhouettes";
    }
    start.Tap("Collection Close");
    EXPECT_FALSE(Page().IsOpen());
    EXPECT_TRUE(Panel().ActiveSelf()) << "back to the panel it came from";
}

INSTANTIATE_TEST_SUITE_P(Panels, CollectionPageTest,
                         ::testing::Values(Opening{"Pause", true, "Pause Collection"},
                                           Opening{"Settings", false, "Settings Collection"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first fight says it once; a later fight, and a later start from the same saves, do not.
TEST(EnergyHintTest, TheFirstFightSaysItOnceAcrossARestart) {
    // Declared outside the inner block so that the copied saves outlive the first game and are
    // still there for the second.
    TempFolder saves;
    {
        GameStart start;
        App::GameScene& game = start.Game();
        start.Step();
        Engine::SceneObject& banner = start.Find("Energy Hint");
        EXPECT_FALSE(banner.ActiveSelf());
        game.grid.stats->SetSlot(3, Game::FoodType::DRINK, 4);  // energy to last the fight
        game.cycle.SetState(Game::TransitionEvents::State::SHOOT);
        start.Step(100);  // the arena's interface arrives with its camera
        EXPECT_TRUE(banner.ActiveInHierarchy());
        EXPECT_EQ(start.Find("Energy Hint Text").GetComponent<Engine::UiText>()->text,
                  App::EnergyHint::kText);
        // The extra 0.2 seconds keep the check clear of the exact moment the banner goes.
        start.test.StepSeconds(App::EnergyHint::kShowSeconds + 0.2f);
        EXPECT_FALSE(banner.ActiveSelf()) << "a moment, then out of the way";
        // Passing through GRID makes the next SHOOT a new fight, not a continuation of the first.
        game.cycle.SetState(Game::TransitionEvents::State::GRID);
        game.cycle.SetState(Game::TransitionEvents::State::SHOOT);
        start.Step();
        EXPECT_FALSE(banner.ActiveSelf()) << "said once";
        // Copied while the first game is still alive, so the hint must already be on disk by now;
        // anything written only at shutdown would be missed.
        std::filesystem::copy(start.test.DataFolder(), saves.Path(),
                              std::filesystem::copy_options::recursive);
    }
    GameStart later(true, false, GameStart::kScreen, saves.Path());
    later.Step();
    later.Game().cycle.SetState(Game::TransitionEvents::State::SHOOT);
    later.Step();
    EXPECT_FALSE(later.Find("Energy Hint").ActiveSelf()) << "kept as said across the restart";
}

TEST(ConfettiTest, TheVictoryScreenShowersConfettiForAMoment) {
    GameStart start;
    App::GameScene& game = start.Game();
    start.Step();
    auto& confetti = *start.Find("Confetti").GetComponent<App::Confetti>();
    // Showing the panel directly starts the confetti without a fight having to be won.
    game.victory.panel.SetActive(true);
    start.Step(10);
    EXPECT_TRUE(confetti.Falling());
    // The first bit stands for the rest, here and after the fall has ended.
    EXPECT_TRUE(confetti.bits.at(0)->Object().ActiveSelf());
    start.test.StepSeconds(App::Confetti::kSeconds + 0.1f);
    EXPECT_FALSE(confetti.Falling());
    EXPECT_FALSE(confetti.bits.at(0)->Object().ActiveSelf()) << "gone after a moment";
}

}  // namespace
