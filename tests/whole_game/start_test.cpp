#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game_run.h"
#include "support/temp_folder.h"

namespace {

// A data folder that cannot be used is refused before the first frame, with the command line's
// own exit status, rather than after a whole session that saved nothing.
TEST(GameStart, AnUnusableDataFolderOrOutputEndsTheStartWithExitTwo) {
    TempFolder temp;
    const auto file = temp.Path() / "notes.txt";
    std::ofstream(file) << "a player's own file";
    const std::string cases[] = {
        "--data-dir " + file.string(),
        "--data-dir /dev/null",
        "--data-dir " + temp.Path().string() + " --frame-times /no/such/folder/times.txt",
    };
    for (const std::string& arguments : cases) {
        const std::string command = "--headless --bot --frames 100000 " + arguments;
        EXPECT_EQ(AppTest::RunGame("", command), 2) << arguments;
        const std::string output = AppTest::GameOutput("", command);
        EXPECT_TRUE(AppTest::SummaryOf(output).empty()) << output;
        EXPECT_NE(output.find("munchfire: --"), std::string::npos) << output;
    }
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a player's own file");
}

}  // namespace
