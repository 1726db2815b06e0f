#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/integration_start.h"
#include "app/version.h"
#include "game_run.h"
#include "support/temp_folder.h"

namespace {

// A window where one can be had; OpenAL's silent device stands in for a sound card, so that a
// machine without one does not warn about it.
std::string WindowPrefix() {
    const std::string audio = "ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 ";
    if (std::system("command -v xvfb-run > /dev/null") == 0)
        return audio + "xvfb-run -a -s '-screen 0 540x960x24'";
    return audio + "SDL_VIDEODRIVER=offscreen";
}

TEST(GameLogs, ANormalStartIsSilentAndInformationNeedsVerbose) {
    struct Case {
        const char* flags;
        bool information;
    };
    const Case cases[] = {{"", false}, {"--verbose", true}, {"--quiet", false}};
    for (const Case& c : cases) {
        // A first start: no save yet, so the game says that it found none, at information level.
        TempFolder data;
        AppTest::SaveConsent(data.Path());
        const std::string output = AppTest::GameOutput(
            WindowPrefix(), std::string(c.flags) + " --frames 30 --fixed-dt 0.0166667 --data-dir " +
                                data.Path().string());
        EXPECT_NE(output.find("frames=30 "), std::string::npos) << c.flags << "\n" << output;
        EXPECT_EQ(output.find("[warning]"), std::string::npos) << c.flags << "\n" << output;
        EXPECT_EQ(output.find("[error]"), std::string::npos) << c.flags << "\n" << output;
        EXPECT_EQ(output.find("[info] File not found Levels") != std::string::npos, c.information)
            << c.flags << "\n"
            << output;
    }
}

TEST(GameLogs, EveryRunWritesItsLogFileAndTheLastThreeAreKept) {
    TempFolder state;
    TempFolder data;
    const std::string environment = "XDG_STATE_HOME=" + state.Path().string();
    for (int run = 1; run <= 4; ++run) {
        const std::string frames = std::to_string(run);
        ASSERT_EQ(AppTest::RunGame(environment, "--headless --frames " + frames +
                                                    " --fixed-dt 0.02 --data-dir " +
                                                    data.Path().string()),
                  0);
    }
    const std::filesystem::path folder = state.Path() / "munchfire";
    const std::string newest = FileText(folder / "munchfire.log");
    EXPECT_EQ(newest.rfind("munchfire " MUNCHFIRE_VERSION ", started ", 0), 0u) << newest;
    // Information lines go to the file although a plain start prints none.
    EXPECT_NE(newest.find("[info] assets from "), std::string::npos) << newest;
    EXPECT_NE(newest.find("ran 4 frames"), std::string::npos) << newest;
    EXPECT_NE(FileText(folder / "munchfire.log.1").find("ran 3 frames"), std::string::npos);
    EXPECT_NE(FileText(folder / "munchfire.log.2").find("ran 2 frames"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "munchfire.log.3"));
}

}  // namespace
