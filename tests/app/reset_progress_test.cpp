/*
 * Drives the progress reset through the real settings page and checks the result in play and on
 * disk. The fixture plays a little, saves, and leaves the confirm dialog open, so each test begins
 * at the moment of choice. From there a test cancels or confirms, and reads the live stats and
 * levels through references into the running game. Saves are loaded again from disk, because
 * correct values in memory would not prove that they were written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/grid/grid_spacer.h"
#include "game/grid/slot_detector.h"
#include "game/levels/level_settings.h"
#include "game/stats/player_stats.h"
#include "integration_start.h"
#include "toolkit/keyed_saves/save_object.h"
#include "toolkit/save/save_files.h"

namespace {

using AppTest::GameStart;

// A player some way into the game: two items bought, on the third level.
class ResetProgressTest : public ::testing::Test {
protected:
    ResetProgressTest()
        : stats(start.content.assets.Get<Game::PlayerStats>("PlayerStats")),
          levels(start.content.assets.Get<Game::LevelSettings>("LevelSettings")) {
        // The first frame takes the grid as loaded; a purchase made before it would not count as a
        // change.
        start.Step();
        start.Game().grid.BuyFood();
        start.Game().grid.BuyFood();
        // Levels count from 0, so 2 is the third.
        levels.level = 2;
        // Both saves exist on disk before the reset, so the tests can tell a rewritten file from
        // one that was never there.
        levels.Save();
        stats.Save();
        start.Tap("Settings Button");
        start.Tap("Reset Progress");
    }

    // Must stay declared before the two references: members are initialised in this order, and
    // both bind to assets inside start.
    GameStart start;
    Game::PlayerStats& stats;
    Game::LevelSettings& levels;
};

TEST_F(ResetProgressTest, TheButtonAsksFirstAndCancelKeepsEverything) {
    ASSERT_TRUE(start.Find("Reset Confirm").ActiveSelf());
    start.Tap("Reset Cancel");
    EXPECT_FALSE(start.Find("Reset Confirm").ActiveSelf());
    EXPECT_TRUE(start.Game().settings.panel.ActiveSelf()) << "back on the settings page";
    // 400 is what the fixture's two purchases cost together; a cancelled reset does not give it
    // back.
    EXPECT_EQ(stats.score, stats.startScore - 400);
    EXPECT_EQ(levels.level, 2);
}

TEST_F(ResetProgressTest, ConfirmingStartsThePlayerOverAndSavesIt) {
    start.Tap("Reset Yes");
    start.Step(2);
    EXPECT_EQ(stats.score, stats.startScore);
    EXPECT_TRUE(stats.emptySave);
    EXPECT_EQ(levels.level, 0);
    EXPECT_FALSE(start.Game().settings.panel.ActiveSelf());
    for (const Game::PlayerStats::ItemData& item : stats.inventory)
        EXPECT_EQ(item.type, Game::FoodType::EMPTY);
    EXPECT_EQ(SaveObject::Load<Game::LevelSettings::SaveData>("Levels").level, 0);
    const auto saved = SaveObject::Load<Game::PlayerStats::SaveData>(stats.name);
    EXPECT_EQ(saved.score, stats.startScore);
    // Stops the test here if no inventory was stored, since the loop below dereferences the
    // optional.
    ASSERT_TRUE(saved.inventory.has_value());
    for (const Game::PlayerStats::ItemData& item : *saved.inventory)
        EXPECT_EQ(item.type, Game::FoodType::EMPTY);
}

TEST_F(ResetProgressTest, FromThePauseTheNewStartIsNotPaused) {
    // The dialog is already open from the fixture, so the pause is set directly on its control
    // rather than by a tap.
    start.Game().pause.control.Pause();
    start.Step();
    start.Tap("Reset Yes");
    start.Step(2);
    EXPECT_FALSE(start.test.World().Paused());
    EXPECT_FLOAT_EQ(start.test.World().Time().TimeScale(), 1.0f);
    EXPECT_FALSE(start.Game().pause.control.Paused());
}

// The stats' file cannot be written (a folder stands in its place): the rest of the reset still
// happens, in play and on disk, and the run ends saying that progress was not kept.
TEST_F(ResetProgressTest, AFailedSaveStillResetsEverythingAndIsReported) {
    const std::filesystem::path file = SaveObject::FolderPath() + stats.name;
    // The fixture has already saved a file here, and a folder cannot be created while a file holds
    // its name.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    // A folder with something in it cannot be removed by a plain delete, so the obstacle stays put
    // when the save is tried.
    std::ofstream(file / "keep") << "in the way";
    start.Tap("Reset Yes");
    start.Step(2);
    EXPECT_EQ(stats.score, stats.startScore);
    EXPECT_EQ(levels.level, 0);
    for (const auto& slot : start.Game().grid.detectorList)
        EXPECT_TRUE(slot->IsEmpty()) << "the rebuilt grid shows no item";
    EXPECT_EQ(SaveObject::Load<Game::LevelSettings::SaveData>("Levels").level, 0);
    // The failure is kept as state that outlasts the reset, and the report must name the stats so
    // that the player's loss can be traced.
    EXPECT_FALSE(Veltro::SaveSystem::SaveFiles::ProgressKept());
    EXPECT_NE(Veltro::SaveSystem::SaveFiles::LostProgress().find(stats.name), std::string::npos)
        << Veltro::SaveSystem::SaveFiles::LostProgress();
}

}  // namespace
