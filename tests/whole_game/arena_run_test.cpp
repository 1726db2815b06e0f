#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "game_run.h"
#include "support/temp_folder.h"

namespace {

std::map<std::string, long> RunBot(const std::filesystem::path& data, int frames) {
    const auto output = data / "summary.txt";
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 \"" + std::string(MUNCHFIRE_BINARY) +
                                "\" --headless --bot --seed 3 --fixed-dt 0.0166 --frames " +
                                std::to_string(frames) + " --data-dir '" + data.string() + "' > '" +
                                output.string() + "' 2> /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(output);
    return AppTest::SummaryOf(
        {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// From a fresh start the bot buys and merges, taps FIGHT!, runs the arena on the joystick, kills
// enemies and collects what they drop; the level it clears is saved.
TEST(ArenaRun, TheBotFightsThroughTheArenaAndCollectsItsRewards) {
    TempFolder data;
    const auto summary = RunBot(data.Path(), 6000);
    ASSERT_EQ(summary.count("kills"), 1u) << "no summary line";
    EXPECT_GE(summary.at("bought"), 5);
    EXPECT_GE(summary.at("merged"), 2);
    EXPECT_GT(summary.at("kills"), 0);
    EXPECT_GT(summary.at("pickups"), 0);
    EXPECT_GE(summary.at("level"), 1) << "six zombies of the first level fall to a grid of 5";
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "savesLevels"));
}

TEST(ArenaRun, TwoSeededRunsPrintTheSameSummary) {
    TempFolder first, second;
    EXPECT_EQ(RunBot(first.Path(), 1500), RunBot(second.Path(), 1500));
}

}  // namespace
