/*
 * Plays the end of a loop in a running game: the tests raise the spawner's events by hand, send
 * the player out, step the game and read the victory panel, the play record and the spawner's
 * scales. VictoryTest stays within one game and proves saving by spoiling a value in memory and
 * loading it back. VictoryRestartTest ends one game and starts a second on a copy of its data
 * folder, so only what had reached the disk carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/flow/loop_tracker.h"
#include "game/flow/play_record.h"
#include "game/flow/transition_events.h"
#include "game/levels/level_settings.h"
#include "game/spawning/enemy_spawner.h"
#include "game/stats/player_stats.h"
#include "integration_start.h"
#include "support/temp_folder.h"

namespace {

using AppTest::GameStart;

// A player on the last level with a merged item and three kills, played for a few seconds,
// who clears it and walks out of the arena.
class VictoryTest : public ::testing::Test {
protected:
    VictoryTest()
        : game(start.Game()),
          levels(start.content.assets.Get<Game::LevelSettings>("LevelSettings")),
          record(game.managers.record) {
        start.Step();
        levels.level = static_cast<std::int32_t>(levels.levelList.size()) - 1;
        // The item is put straight into the slot, so the merge event is raised by hand afterwards.
        // Level 4 here counts from zero: the summary shows this item as "level 5".
        game.grid.stats->SetSlot(3, Game::FoodType::DRINK, 4);
        game.grid.stats->onMerge.Invoke();
        for (int i = 0; i < 3; ++i)
            game.spawner.onEnemyKilled.Invoke();
        // These steps bring the play time to between two and three seconds, which the summary
        // prints as 0:02.
        start.Step(150);
    }
    // Leaves the game just after the exit: the flag is set before the event, as a listener may
    // read it, and the closing step lets the game act on ShootOut. It clears whatever level is
    // current, so a test picks the level first.
    void ClearTheLastLevelAndLeave() {
        game.spawner.levelCompleted = true;
        game.spawner.onLevelCleared.Invoke();
        game.cycle.ShootOut();
        start.Step();
    }
    std::string Summary() const { return game.victory.summary.text; }

    // Declared first because members are initialised in this order, and the three references below
    // are bound to objects reached through it.
    GameStart start;
    App::GameScene& game;
    Game::LevelSettings& levels;
    Game::PlayRecord& record;
};

TEST_F(VictoryTest, LeavingTheClearedLastLevelShowsTheLoopsPlayTimeKillsAndBestItem) {
    ASSERT_FALSE(game.victory.panel.ActiveSelf());
    ClearTheLastLevelAndLeave();
    EXPECT_TRUE(game.victory.panel.ActiveInHierarchy());
    EXPECT_EQ(levels.level, 0) << "the levels start over behind it";
    EXPECT_NE(Summary().find("Loop 1 cleared"), std::string::npos) << Summary();
    EXPECT_NE(Summary().find("Play time 0:02"), std::string::npos) << Summary();
    EXPECT_NE(Summary().find("Enemies beaten 3"), std::string::npos) << Summary();
    EXPECT_NE(Summary().find("Best item: Cocoa (level 5)"), std::string::npos) << Summary();
    EXPECT_FALSE(game.victory.loopLabel.Object().ActiveSelf()) << "no label in the first loop";
}

TEST_F(VictoryTest, PlayingOnBeginsTheSecondLoopLabelledToughenedAndSaved) {
    ClearTheLastLevelAndLeave();
    start.Tap("Victory Next");
    EXPECT_FALSE(game.victory.panel.ActiveSelf());
    EXPECT_EQ(record.loop, 2);
    EXPECT_EQ(record.enemiesBeaten, 0);
    EXPECT_TRUE(game.victory.loopLabel.Object().ActiveSelf());
    EXPECT_EQ(game.victory.loopLabel.text, "Loop 2");
    EXPECT_FLOAT_EQ(game.spawner.hpScale, 1.0f + levels.loopHpRaise);
    // A wrong value in memory first, so that the 2 read afterwards can only have come from the
    // file.
    record.loop = 7;
    game.managers.saveSystem.Load();
    EXPECT_EQ(record.loop, 2) << "the single save file holds the new loop";
}

// With n loops after the first, health, speed and damage are 1 + n times their raise, extra
// enemies are n times theirs, and the drop scale is the cut to the power n. Loop 9 has n = 8:
// health 1 + 8 * 1.5 = 13, damage 1 + 8 * 2 = 17, drops 0.5^8 = 1/256. Speed would be 3 and the
// extra enemies 32, so those two rows expect the caps instead.
TEST_F(VictoryTest, EachLaterLoopRaisesTheArenaAsTheLevelsSayUpToItsCaps) {
    levels.loopHpRaise = 1.5f;
    levels.loopSpeedRaise = 0.25f;
    levels.loopActiveRaise = 4;
    levels.loopDamageRaise = 2.0f;
    levels.loopDropCut = 0.5f;
    constexpr float kFastest = Game::LoopTracker::kFastestLoop;
    const struct {
        std::int32_t loop;
        float hp, speed;
        std::int32_t extra;
        float damage, drop;
    } cases[] = {{1, 1.0f, 1.0f, 0, 1.0f, 1.0f},
                 {2, 2.5f, 1.25f, 4, 3.0f, 0.5f},
                 {3, 4.0f, std::min(1.5f, kFastest), 8, 5.0f, 0.25f},
                 {9, 13.0f, kFastest, Game::LoopTracker::kMostExtraActive, 17.0f, 1.0f / 256}};
    for (const auto& c : cases) {
        record.loop = c.loop;
        game.victory.tracker.ShowLoop();
        const Game::EnemySpawner& arena = game.spawner;
        EXPECT_FLOAT_EQ(arena.hpScale, c.hp) << "loop " << c.loop;
        EXPECT_FLOAT_EQ(arena.speedScale, c.speed) << "loop " << c.loop;
        EXPECT_EQ(arena.extraActive, c.extra) << "loop " << c.loop;
        EXPECT_FLOAT_EQ(arena.damageScale, c.damage) << "loop " << c.loop;
        EXPECT_FLOAT_EQ(arena.dropScale, c.drop) << "loop " << c.loop;
        EXPECT_FLOAT_EQ(arena.laterLoops, static_cast<float>(c.loop - 1)) << "loop " << c.loop;
    }
}

TEST_F(VictoryTest, ClearingAnotherLevelShowsNoVictory) {
    // Index 2 must not be the last of the level list, or this clear would count as a victory.
    levels.level = 2;
    ClearTheLastLevelAndLeave();
    EXPECT_FALSE(game.victory.panel.ActiveSelf());
    EXPECT_EQ(record.loop, 1);
}

TEST_F(VictoryTest, TheQuickestLoopIsKeptAndABetterOneIsMarkedNewBest) {
    ClearTheLastLevelAndLeave();
    EXPECT_TRUE(game.victory.tracker.NewBest()) << "the first cleared loop is the best so far";
    EXPECT_NE(Summary().find("New best!"), std::string::npos) << Summary();
    // Kept as unrounded seconds, so the later loops can be set slower or faster than it exactly.
    const double first = game.managers.keepsakes.bestLoopSeconds;
    EXPECT_GT(first, 2.0);
    start.Tap("Victory Next");

    // A slower second loop keeps the first one's time, and says so.
    record.playSeconds = first + 60.0;
    // Leaving the last level put the level back to 0, so each further loop has to be moved to its
    // end again.
    levels.level = static_cast<std::int32_t>(levels.levelList.size()) - 1;
    ClearTheLastLevelAndLeave();
    EXPECT_FALSE(game.victory.tracker.NewBest());
    EXPECT_NE(Summary().find("(best 0:02)"), std::string::npos) << Summary();
    start.Tap("Victory Next");

    // Below the first loop's time, which was just shown to exceed 2 seconds. The step taken while
    // leaving may add a little, hence the limit of 1.1 further down rather than an exact 1.0.
    record.playSeconds = 1.0;
    levels.level = static_cast<std::int32_t>(levels.levelList.size()) - 1;
    ClearTheLastLevelAndLeave();
    EXPECT_TRUE(game.victory.tracker.NewBest());
    game.managers.keepsakes.bestLoopSeconds = 99.0;
    game.managers.saveSystem.Load();
    EXPECT_LT(game.managers.keepsakes.bestLoopSeconds, 1.1) << "the new best is saved";
}

// The stored save of the build before the collection: its loop comes back, nothing is made.
TEST_F(VictoryTest, ASaveFromBeforeTheCollectionLoadsWithNothingMade) {
    const std::filesystem::path older =
        std::filesystem::path(MUNCHFIRE_SOURCE_DIR) / "tests/data/saves/before_keepsakes.sav";
    // The running game may have written its own save under this name; without the overwrite option
    // copy_file would throw on it.
    std::filesystem::copy_file(older, start.test.DataFolder() / "save.sav",
                               std::filesystem::copy_options::overwrite_existing);
    Game::Keepsakes& keepsakes = game.managers.keepsakes;
    keepsakes.Clear();
    // Differs from the 1 expected below, which shows that the load really took the loop from the
    // old file.
    record.loop = 9;
    ASSERT_NO_THROW(game.managers.saveSystem.Load());
    EXPECT_EQ(record.loop, 1);
    EXPECT_EQ(keepsakes.foodMade, 0);
    EXPECT_EQ(keepsakes.drinkMade, 0);
    EXPECT_FALSE(keepsakes.energyHintSaid);
    EXPECT_DOUBLE_EQ(keepsakes.bestLoopSeconds, 0.0);
}

TEST_F(VictoryTest, PausedTimeIsNoPlayTime) {
    const double before = record.playSeconds;
    game.pause.control.Pause();
    start.Step(120);
    EXPECT_DOUBLE_EQ(record.playSeconds, before);
}

// The game ends once the last level is cleared: whatever was saved by then (a crash saves
// nothing more) is all that the next start finds.
class VictoryRestartTest : public ::testing::TestWithParam<bool> {
protected:
    // Ends a game either on the victory screen or, with false, with the level cleared and the
    // player still in the arena. Only a few steps pass before the clear, so the next start reports
    // a play time of 0:00.
    void WinAndEnd(bool leaveTheArena) {
        GameStart first;
        auto& levels = first.content.assets.Get<Game::LevelSettings>("LevelSettings");
        first.Step();
        levels.level = static_cast<std::int32_t>(levels.levelList.size()) - 1;
        for (int i = 0; i < 4; ++i)
            first.Game().spawner.onEnemyKilled.Invoke();
        first.Game().spawner.levelCompleted = true;
        first.Game().spawner.onLevelCleared.Invoke();
        if (leaveTheArena) {
            first.Game().cycle.ShootOut();
            first.Step();
        }
        first.Step(120);  // time on the victory screen, or on the way out, is no play time
        // Copied while `first` is still alive, so anything written during its destruction is left
        // out, as after a crash. The copy lives in the fixture and outlasts this game.
        std::filesystem::copy(first.test.DataFolder(), saves.Path(),
                              std::filesystem::copy_options::recursive);
    }

    TempFolder saves;
};

TEST_P(VictoryRestartTest, TheNextStartShowsTheVictoryAgainAndPlaysOnIntoTheNextLoop) {
    WinAndEnd(GetParam());
    GameStart second(true, false, GameStart::kScreen, saves.Path());
    second.Step();
    App::GameScene& game = second.Game();
    Game::PlayRecord& record = game.managers.record;
    ASSERT_TRUE(game.victory.panel.ActiveInHierarchy());
    const std::string summary = game.victory.summary.text;
    EXPECT_NE(summary.find("Loop 1 cleared"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Enemies beaten 4"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Play time 0:00"), std::string::npos) << summary;

    second.Tap("Victory Next");
    auto& levels = second.content.assets.Get<Game::LevelSettings>("LevelSettings");
    EXPECT_FALSE(game.victory.panel.ActiveSelf());
    EXPECT_EQ(record.loop, 2);
    EXPECT_EQ(record.enemiesBeaten, 0);
    EXPECT_FALSE(record.victoryPending);
    EXPECT_EQ(levels.level, 0) << "the new loop starts at the first level";
    // Read back from storage by key, since the check above only covers the value in memory.
    EXPECT_EQ(SaveObject::Load<Game::LevelSettings::SaveData>("Levels").level, 0);
    EXPECT_FLOAT_EQ(game.spawner.hpScale, 1.0f + levels.loopHpRaise);
    record.loop = 7;
    game.managers.saveSystem.Load();
    EXPECT_EQ(record.loop, 2);
    EXPECT_FALSE(record.victoryPending) << "the screen, once left, does not come back";
}

INSTANTIATE_TEST_SUITE_P(EndedOnTheVictoryScreenOrBeforeLeavingTheArena, VictoryRestartTest,
                         ::testing::Bool(), [](const auto& info) {
                             // True is the run that left the arena, so it is named after the
                             // screen.
                             return std::string(info.param ? "OnTheScreen" : "InTheArena");
                         });

}  // namespace
