#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/integration_start.h"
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

// The lines of `output` that the game itself wrote (libraries may add their own).
std::vector<std::string> GameLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("munchfire:") || line.starts_with("[") || line.starts_with("frames="))
            lines.push_back(line);
    }
    return lines;
}

// Without a display SDL would fall back to a window no one sees, and the game would play there
// until killed; it says in one line how to play instead. A driver that cannot give the GL the
// game draws with is named, with the other path to try.
TEST(GameStart, NoDisplayOrTooOldAGlEndsAtOnceWithWhatToTry) {
    struct Case {
        const char* environment;
        const char* arguments;
        std::vector<const char*> named;
    };
    const Case cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "", {"--headless"}},
        {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen MESA_GL_VERSION_OVERRIDE=3.0",
         "",
         {"--gles", "video driver offscreen", "OpenGL 3.3"}},
    };
    for (const Case& c : cases) {
        TempFolder data;
        const std::string command = std::string("ALSOFT_DRIVERS=null timeout 60 ") + c.environment;
        const std::string arguments =
            std::string(c.arguments) + " --data-dir " + data.Path().string();
        EXPECT_EQ(AppTest::RunGame(command, arguments), 1) << c.environment;
        const std::vector<std::string> lines = GameLines(AppTest::GameOutput(command, arguments));
        ASSERT_EQ(lines.size(), 1u) << c.environment;
        for (const char* part : c.named)
            EXPECT_NE(lines[0].find(part), std::string::npos) << lines[0];
    }
}

// A closed terminal sends SIGHUP: the game leaves as on SIGTERM, with its exit save and summary.
TEST(GameStart, AHangUpEndsTheGameWithItsExitSave) {
    TempFolder data;
    AppTest::SaveConsent(data.Path());
    const auto script = data.Path() / "hang_up.sh";
    std::ofstream(script) << "ALSOFT_DRIVERS=null \"" << MUNCHFIRE_BINARY
                          << "\" --headless --bot --data-dir '" << data.Path().string()
                          << "' & game=$!\nsleep 2\nkill -HUP $game\nwait $game\n"
                          << "echo status=$?\n";
    const std::string output = AppTest::CommandOutput("bash '" + script.string() + "'");
    EXPECT_NE(output.find("status=0"), std::string::npos) << output;
    EXPECT_GT(AppTest::SummaryOf(output)["frames"], 0) << output;
}

// Without a display, run.sh lets the bot play: in a folder of its own, so that a newcomer's
// progress in the player's data folder is never played over.
TEST(GameStart, TheRunScriptsBotNeverTouchesThePlayersSaves) {
    TempFolder home;
    const auto players = home.Path() / "share";
    const std::string output = AppTest::CommandOutput(
        "env -u DISPLAY -u WAYLAND_DISPLAY ALSOFT_DRIVERS=null TMPDIR='" + home.Path().string() +
        "' HOME='" + home.Path().string() + "' XDG_DATA_HOME='" + players.string() + "' bash '" +
        MUNCHFIRE_SOURCE_DIR + "/scripts/play.sh' '" + MUNCHFIRE_BINARY + "'");
    EXPECT_GT(AppTest::SummaryOf(output)["frames"], 0) << output;
    EXPECT_NE(output.find("temporary folder " + home.Path().string() + "/munchfire-bot."),
              std::string::npos)
        << output;
    EXPECT_FALSE(std::filesystem::exists(players)) << "the bot played in the player's folder";
    for (const auto& entry : std::filesystem::directory_iterator(home.Path()))
        ADD_FAILURE() << entry.path() << " was left behind";
}

}  // namespace
