/*
 * Runs SaveObject, which keeps one record per key, against a temporary data folder with the log
 * captured. The fixture builds both anew for each test, so a test begins with no saves and no log
 * entries. The cases save and load real files, then check the returned record, what lies on disk
 * or what was logged.
 */
#include "toolkit/save/save_object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "engine/platform/log.h"
#include "support/temp_folder.h"
#include "toolkit/save/nrbf_error.h"

namespace {

namespace Nrbf = Veltro::SaveSystem::Nrbf;

struct LevelsRecord {
    std::int32_t level = 0;
    std::int32_t version = 0;
    static constexpr std::string_view kNrbfTypeName = "Game.LevelSettings+SaveData";
    static constexpr auto NrbfMembers() {
        return std::make_tuple(Nrbf::Field("level", &LevelsRecord::level),
                               Nrbf::Field("version", &LevelsRecord::version));
    }
};

struct NoteRecord {
    std::string text;
    static constexpr std::string_view kNrbfTypeName = "Munchfire.Tests+Note";
    static constexpr auto NrbfMembers() {
        return std::make_tuple(Nrbf::Field("text", &NoteRecord::text));
    }
};

class SaveObjectTest : public ::testing::Test {
protected:
    ScopedDataFolder folder;
    Engine::LogCapture log;
};

TEST_F(SaveObjectTest, FreshInstallGetsAnEmptySavesFolderAndAFileBesideIt) {
    EXPECT_FALSE(SaveObject::SaveExists("Levels"));
    SaveObject::Save(LevelsRecord{3, 2}, "Levels");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "saves"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "saves"));
    // The key is appended straight to "saves" with no separator, so "Levels" becomes the file
    // "savesLevels" beside the folder, which stays empty.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "savesLevels"));
    EXPECT_TRUE(SaveObject::SaveExists("Levels"));
    EXPECT_FALSE(SaveObject::SaveExists("GDPR"));

    const LevelsRecord loaded = SaveObject::Load<LevelsRecord>("Levels");
    EXPECT_EQ(loaded.level, 3);
    EXPECT_EQ(loaded.version, 2);
}

TEST_F(SaveObjectTest, MissingKeyGivesTheEmptyRecordAndLogsEachTime) {
    // Two rounds show that the message comes with each call, not once per key: two loads, two
    // entries.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const LevelsRecord loaded = SaveObject::Load<LevelsRecord>("Levels");
        EXPECT_EQ(loaded.level, 0);
        EXPECT_EQ(loaded.version, 0);
    }
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, Engine::LogLevel::Info);
    EXPECT_EQ(log.Entries()[0].message, "File not found Levels");
    EXPECT_EQ(log.Entries()[1].message, "File not found Levels");
    // Looking for a missing key must leave the disk untouched; the folder is made by saving.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "saves"));
}

TEST_F(SaveObjectTest, SavingAgainLeavesOnlyTheSecondRecord) {
    // The first record is far longer than the second. If the old bytes were overwritten without
    // cutting the file, its tail would remain and the size check would fail.
    SaveObject::Save(NoteRecord{std::string(500, 'x')}, "Note");
    SaveObject::Save(NoteRecord{"short"}, "Note");
    EXPECT_EQ(SaveObject::Load<NoteRecord>("Note").text, "short");
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "savesNote"),
              Nrbf::Encode(NoteRecord{"short"}).size());
}

TEST_F(SaveObjectTest, ARecordOfAnotherTypeIsRefused) {
    SaveObject::Save(NoteRecord{"hello"}, "Levels");
    try {
        SaveObject::Load<LevelsRecord>("Levels");
        FAIL() << "a note was read as level progress";
    } catch (const Nrbf::FormatError& error) {
        // The message has to name the type that was asked for, not the note found in the file.
        EXPECT_NE(std::string(error.what()).find("Game.LevelSettings+SaveData"), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(log.Entries().empty()) << "a refused load logs nothing itself";
}

TEST_F(SaveObjectTest, AnInterruptedSaveKeepsThePreviousOne) {
    SaveObject::Save(LevelsRecord{4, 1}, "Levels");
    {
        // The fault lasts for this block alone, so the load after it runs normally and must still
        // find level 4, not 5.
        Veltro::SaveSystem::ScopedWriteFault fault([](std::size_t) {
            throw Veltro::SaveSystem::SaveFileError("no space left on device");
        });
        EXPECT_THROW(SaveObject::Save(LevelsRecord{5, 1}, "Levels"),
                     Veltro::SaveSystem::SaveFileError);
    }
    EXPECT_EQ(SaveObject::Load<LevelsRecord>("Levels").level, 4);
}

TEST_F(SaveObjectTest, AFolderThatCannotBeMadeIsAnError) {
    std::filesystem::remove_all(folder.Path());
    {
        // The inner block closes the stream, so the file is on disk before Save runs.
        std::ofstream blocker(folder.Path().string());  // a file where the data folder should be
    }
    EXPECT_THROW(SaveObject::Save(LevelsRecord{}, "Levels"), Veltro::SaveSystem::SaveFileError);
    // Turns the path back into a folder before the fixture is torn down.
    std::filesystem::remove(folder.Path());
    std::filesystem::create_directories(folder.Path());
}

}  // namespace
