/*
 * Checks that a log file collects entries while its LogFile object lives, that older runs are
 * shifted to numbered files, and that a failed open returns null and leaves logging working. The
 * object's lifetime is the recording period, so the tests use scopes to close the file before
 * reading it.
 */
#include "engine/platform/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// One run: opens the log, writes a line at each level, closes it.
void PlayRun(const fs::path& folder, int number) {
    // Held until the function returns; that closes the file before the next run opens and shifts
    // it.
    const auto log = LogFile::Open(folder, "game", 3, "run " + std::to_string(number));
    ASSERT_NE(log, nullptr);
    Log::Info("information of run " + std::to_string(number));
    Log::Error("error of run " + std::to_string(number));
}

TEST(LogFile, KeepsTheLastThreeRunsNewestFirst) {
    TempFolder root;
    // Neither folder level exists yet, so opening the log has to create both.
    const fs::path folder = root.Path() / "state" / "game";
    for (int number = 1; number <= 4; ++number)
        PlayRun(folder, number);
    const char* files[] = {"game.log", "game.log.1", "game.log.2"};
    for (int age = 0; age < 3; ++age) {
        // Age 0 is run 4 in game.log and age 2 is run 2 in game.log.2; run 1 has dropped out.
        const std::string run = std::to_string(4 - age);
        EXPECT_EQ(FileText(folder / files[age]), "run " + run + "\n[info] information of run " +
                                                     run + "\n[error] error of run " + run + "\n")
            << files[age];
    }
    EXPECT_FALSE(fs::exists(folder / "game.log.3"));
}

TEST(LogFile, RecordsInformationBesideTheSinkAndStopsWhenClosed) {
    TempFolder root;
    LogCapture capture;
    // Info lies below this level, yet the entry must still reach both the file and the capture.
    Log::SetMinimumLevel(LogLevel::Error);
    {
        const auto log = LogFile::Open(root.Path(), "game", 3, "top");
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(log->Path(), root.Path() / "game.log");
        Log::Info("kept in both");
    }
    Log::SetMinimumLevel(LogLevel::Info);
    Log::Info("after the file closed");
    EXPECT_EQ(FileText(root.Path() / "game.log"), "top\n[info] kept in both\n");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "kept in both"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "after the file closed"));
}

TEST(LogFile, AFolderThatCannotBeMadeLeavesNoFileAndAWarning) {
    TempFolder root;
    // The unnamed stream closes at the end of the statement, leaving a plain file where a parent
    // folder is needed.
    std::ofstream(root.Path() / "taken") << "a file where the folder would go";
    LogCapture capture;
    EXPECT_EQ(LogFile::Open(root.Path() / "taken" / "game", "game", 3, "top"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no log file in"));
    Log::Info("still logged");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "still logged"));
}

}  // namespace
}  // namespace Engine
