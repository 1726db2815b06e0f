#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/integration_start.h"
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
        EXPECT_EQ(output.find("[info] no save yet under \"Levels\": a new game starts") !=
                      std::string::npos,
                  c.information)
            << c.flags << "\n"
            << output;
    }
}

}  // namespace
