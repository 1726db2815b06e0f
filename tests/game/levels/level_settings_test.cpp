/*
 * Exercises the level progress held by LevelSettings: loading and saving it under the key
 * "Levels", keeping it inside the list, advancing it and handing out the current level's enemies.
 * A saved record carries a version and is taken only if that equals the version in the stats. The
 * fixture's listener notes both the level announced and the level on disk at that moment, which
 * exposes the order of saving and announcing. Files are damaged on purpose, and opens or writes
 * are made to fail within a scope, to see what survives in memory and on disk.
 */
#include "game/levels/level_settings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/platform/log.h"
#include "game/levels/enemy_preset.h"
#include "game/stats/player_stats.h"
#include "support/temp_folder.h"
#include "support/test_data.h"
#include "toolkit/keyed_saves/save_object.h"
#include "toolkit/save/atomic_file.h"

namespace Game {
namespace {

using Saved = LevelSettings::SaveData;

class LevelSettingsTest : public ::testing::Test {
protected:
    LevelSettingsTest() {
        // Has to equal the version written by WriteRecord's callers, or Load ignores the record.
        stats.version = 2;
        settings.stats = &stats;
        for (int i = 0; i < 5; ++i)
            settings.levelList.push_back({{&a, &b}});
        // A appears twice, so one preset is handed out at two positions of the same level.
        settings.levelList[1].presetList = {&a, &b, &a};
        onLevel = settings.onLevel.AddListener([this] {
            heard.push_back(settings.level);
            // Reads the file while the event is still being raised. -100 stands for no save at all
            // and is not a level that any case expects.
            savedWhenHeard.push_back(
                SaveObject::SaveExists("Levels") ? SaveObject::Load<Saved>("Levels").level : -100);
        });
    }
    // Writes the record directly, so a test can set up levels and versions that the settings
    // themselves would not produce.
    static void WriteRecord(int level, int version) {
        SaveObject::Save(Saved{level, version}, "Levels");
    }
    // Binary mode keeps the bytes exactly as given, without line-ending translation.
    static void WriteBytes(const std::string& bytes) {
        std::ofstream(SaveObject::FilePath("Levels"), std::ios::binary) << bytes;
    }

    ScopedDataFolder folder;
    Engine::LogCapture log;
    PlayerStats stats;
    EnemyPreset a, b;
    LevelSettings settings;
    std::vector<int> heard;
    std::vector<int> savedWhenHeard;
    // Declared last and so destroyed first, before the settings it subscribes to and the vectors
    // its listener fills.
    Engine::Subscription onLevel;
};

TEST_F(LevelSettingsTest, LoadTakesAMatchingSaveAndStartsTheEnemiesOver) {
    WriteRecord(3, 2);
    settings.enemyIndex = 2;
    settings.Load();
    EXPECT_EQ(settings.level, 3);
    EXPECT_EQ(settings.enemyIndex, 0);
    EXPECT_EQ(heard, std::vector<int>{3});
    EXPECT_EQ(&settings.GetLevel(), &settings.levelList[3]);
}

TEST_F(LevelSettingsTest, LoadIgnoresAMissingFileOrAnotherVersion) {
    struct Case {
        const char* name;
        bool writeFile;
        int statsVersion;
        bool logsMissing;
    };
    const Case cases[] = {
        {"another version", true, 5, false},
        {"no file", false, 2, true},
        {"no file, stats version 0", false, 0, true},
    };
    for (const Case& c : cases) {
        // Removes the record of the case before, so that the cases without a file really have
        // none.
        std::filesystem::remove(SaveObject::FilePath("Levels"));
        if (c.writeFile)
            WriteRecord(3, 2);
        stats.version = c.statsVersion;
        // Starts away from 0, so the 0 expected below shows that Load reset the level. An ignored
        // save is still announced once.
        settings.level = 4;
        heard.clear();
        log.Clear();
        settings.Load();
        EXPECT_EQ(settings.level, 0) << c.name;
        EXPECT_EQ(heard, std::vector<int>{0}) << c.name;
        EXPECT_EQ(log.Contains(Engine::LogLevel::Info, "no save yet under \"Levels\""),
                  c.logsMissing)
            << c.name;
    }
}

TEST_F(LevelSettingsTest, ASavedLevelOutsideTheListIsBoundToIt) {
    struct Case {
        int saved, expected;
    };
    // The level wraps around the five entries in both directions: 7 becomes 2, and -6 leaves a
    // remainder of -1, which becomes 4. INT_MAX leaves 2, and INT_MIN leaves -3, which also
    // becomes 2.
    const Case cases[] = {{4, 4}, {5, 0}, {7, 2}, {-1, 4}, {-6, 4}, {INT_MAX, 2}, {INT_MIN, 2}};
    for (const Case& c : cases) {
        WriteRecord(c.saved, 2);
        settings.Load();
        EXPECT_EQ(settings.level, c.expected) << c.saved;
        EXPECT_NO_THROW(settings.GetLevel()) << c.saved;
    }
}

TEST_F(LevelSettingsTest, ADamagedSaveIsLoggedAndLeavesLevelZeroWithoutOnLevel) {
    WriteRecord(3, 2);
    // A valid record, read whole, so that the truncated case differs from it only by its last five
    // bytes.
    const std::string good = Veltro::SaveSystem::ReadWholeFile(SaveObject::FilePath("Levels"));
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"truncated", good.substr(0, good.size() - 5)},
        {"garbage", std::string(64, '\x07')},
    };
    for (const Case& c : cases) {
        WriteBytes(c.bytes);
        settings.level = 3;
        settings.enemyIndex = 1;
        log.Clear();
        EXPECT_NO_THROW(settings.Load()) << c.name;
        EXPECT_EQ(settings.level, 0) << c.name;
        EXPECT_EQ(settings.enemyIndex, 0) << c.name;
        // Unlike a save with another version, a damaged one raises no event. The list is not
        // cleared between cases, so it must stay empty through all of them.
        EXPECT_TRUE(heard.empty()) << c.name;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Levels")) << c.name;
    }
}

// The spawner and the level display both load at the start: a file the game cannot open is said
// once, and the level reached stays in it.
TEST_F(LevelSettingsTest, AnUnreadableSaveIsReportedOnceAndNeverSavedOver) {
    WriteRecord(4, 2);
    const std::string before = Veltro::SaveSystem::ReadWholeFile(SaveObject::FilePath("Levels"));
    {
        // Makes opening files fail with a permission error until the end of this block. Both loads
        // fail, but a single error may be logged.
        Veltro::SaveSystem::ScopedOpenFault denied(
            [](const std::filesystem::path&) { return EACCES; });
        settings.Load();
        settings.Load();
    }
    EXPECT_EQ(settings.level, 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    // Files can be opened again by now, yet advancing must not write: the level in memory is
    // merely the fallback 0, and saving it would destroy the real progress.
    settings.NextLevel();
    EXPECT_EQ(Veltro::SaveSystem::ReadWholeFile(SaveObject::FilePath("Levels")), before);
}

TEST_F(LevelSettingsTest, AnotherRecordUnderTheKeyIsRefusedLikeADamagedOne) {
    // A well-formed record of another type, with the version that would match. The type has to be
    // checked too, and the log names the one found.
    PlayerStats::SaveData other;
    other.version = 2;
    other.inventory.emplace(16);
    SaveObject::Save(other, "Levels");
    settings.Load();
    EXPECT_EQ(settings.level, 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Game.PlayerStats+SaveData"));
}

TEST_F(LevelSettingsTest, ReadsTheGoldenSaveWrittenByAnotherSerializer) {
    std::filesystem::copy_file(TestData::File("nrbf/levels.bin"), SaveObject::FilePath("Levels"));
    // The file's version must match the fixture's 2 as well, or the level would have ended at 0.
    settings.Load();
    EXPECT_EQ(settings.level, 3);
    EXPECT_EQ(heard, std::vector<int>{3});
}

TEST_F(LevelSettingsTest, EveryLoadRaisesOnLevel) {
    WriteRecord(1, 2);
    settings.Load();
    settings.Load();
    EXPECT_EQ(heard, (std::vector<int>{1, 1}));
}

TEST_F(LevelSettingsTest, NextLevelWrapsSavesAndThenAnnounces) {
    struct Case {
        int from, to;
    };
    // The old level is brought into the list as part of advancing: -2 counts as 3 and moves to 4.
    // INT_MAX counts as 2 and moves to 3, where adding 1 first would overflow.
    const Case cases[] = {{0, 1}, {3, 4}, {4, 0}, {-2, 4}, {INT_MAX, 3}};
    for (const Case& c : cases) {
        settings.level = c.from;
        settings.enemyIndex = 2;
        heard.clear();
        savedWhenHeard.clear();
        settings.NextLevel();
        EXPECT_EQ(settings.level, c.to) << c.from;
        EXPECT_EQ(settings.enemyIndex, 2) << "not reset";
        EXPECT_EQ(heard, std::vector<int>{c.to}) << c.from;
        EXPECT_EQ(savedWhenHeard, std::vector<int>{c.to}) << "saved before it is announced";
        const Saved written = SaveObject::Load<Saved>("Levels");
        EXPECT_EQ(written.level, c.to);
        EXPECT_EQ(written.version, 2);
    }
}

TEST_F(LevelSettingsTest, NextLevelThatCannotSaveStillAdvancesAndAnnounces) {
    WriteRecord(1, 2);
    settings.level = 1;
    {
        // Any write in this block throws. NextLevel logs the error and goes on, so memory holds
        // level 2 while the file still holds 1.
        Veltro::SaveSystem::ScopedWriteFault full(
            [](std::size_t) { throw Veltro::SaveSystem::SaveFileError("no space left"); });
        EXPECT_NO_THROW(settings.NextLevel());
    }
    EXPECT_EQ(settings.level, 2);
    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no space left"));
    EXPECT_EQ(SaveObject::Load<Saved>("Levels").level, 1) << "the previous save is intact";
}

TEST_F(LevelSettingsTest, AnEmptyLevelListIsRefusedWithoutChangingAnything) {
    settings.levelList.clear();
    settings.level = 0;
    // The refusal must come before any change: no event, no file and the level as it was.
    EXPECT_THROW(settings.NextLevel(), std::out_of_range);
    EXPECT_THROW(settings.GetLevel(), std::out_of_range);
    EXPECT_THROW(settings.NextEnemy(), std::out_of_range);
    EXPECT_EQ(settings.level, 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(SaveObject::SaveExists("Levels"));

    WriteRecord(3, 2);
    // Loading with an empty list does not throw, although the record says 3; there is no entry to
    // bind it to, so the level is 0.
    settings.Load();
    EXPECT_EQ(settings.level, 0);
}

TEST_F(LevelSettingsTest, GetLevelRefusesALevelSetOutsideTheList) {
    // GetLevel does not wrap as Load and NextLevel do. 5 is the first index past the five levels.
    for (int bad : {5, -1}) {
        settings.level = bad;
        EXPECT_THROW(settings.GetLevel(), std::out_of_range) << bad;
    }
}

TEST_F(LevelSettingsTest, NextEnemyNumbersTheSharedPresetsThenRunsOut) {
    settings.level = 1;  // A, B, A
    // Each call writes the position into the preset's index before the next one may overwrite it:
    // A is given 0, then 2, because it is the same object both times.
    EXPECT_EQ(settings.NextEnemy(), &a);
    EXPECT_EQ(a.index, 0);
    EXPECT_EQ(settings.NextEnemy(), &b);
    EXPECT_EQ(b.index, 1);
    EXPECT_EQ(settings.NextEnemy(), &a);
    EXPECT_EQ(a.index, 2) << "the shared asset says where it stood last";
    EXPECT_EQ(settings.NextEnemy(), nullptr);
    EXPECT_EQ(settings.enemyIndex, 3) << "running out changes nothing";
    EXPECT_EQ(settings.NextEnemy(), nullptr);
}

TEST_F(LevelSettingsTest, NextEnemyRefusesAMissingPresetOrANegativeIndex) {
    settings.levelList[0].presetList = {nullptr};
    // The index stays at 0 after the throw, so a null entry is not skipped.
    EXPECT_THROW(settings.NextEnemy(), Engine::MissingReferenceError);
    EXPECT_EQ(settings.enemyIndex, 0);
    settings.enemyIndex = -1;
    EXPECT_THROW(settings.NextEnemy(), std::out_of_range);
}

TEST_F(LevelSettingsTest, SaveAndLoadNeedTheStats) {
    settings.stats = nullptr;
    // Both directions need the stats for the version, to write it or to compare it.
    EXPECT_THROW(settings.Save(), Engine::MissingReferenceError);
    EXPECT_THROW(settings.Load(), Engine::MissingReferenceError);
}

TEST_F(LevelSettingsTest, EditorActionsSaveAndLoad) {
    settings.level = 2;
    EXPECT_TRUE(settings.RunEditorAction("Save"));
    const Saved written = SaveObject::Load<Saved>("Levels");
    EXPECT_EQ(written.level, 2);
    EXPECT_EQ(written.version, 2);
    settings.level = 0;
    EXPECT_TRUE(settings.RunEditorAction("Load"));
    EXPECT_EQ(settings.level, 2);
    // An action name that is not known returns false and does not throw.
    EXPECT_FALSE(settings.RunEditorAction("Reset"));
}

}  // namespace
}  // namespace Game
