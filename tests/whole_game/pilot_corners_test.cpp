// The corners of the difficulty curve, held by the real game played headless by its pilots: the
// arena's own spawning, sight and calm, and the grid the fights before bought.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "game_run.h"
#include "support/temp_folder.h"

namespace {

struct Fight {
    int loop = 0;
    int level = 0;
    bool won = false;
    double seconds = 0.0;
};

// The fights of one run of `pilot`, in order, from the lines --verbose writes at every fight's end.
std::vector<Fight> Fights(const std::string& pilot, int seed, int frames) {
    TempFolder data;
    const std::string log =
        AppTest::GameOutput("ASAN_OPTIONS=detect_leaks=0",
                            "--headless --bot=" + pilot + " --seed " + std::to_string(seed) +
                                " --fixed-dt 0.0166667 --frames " + std::to_string(frames) +
                                " --verbose --data-dir " + data.Path().string());
    static const std::regex line(R"(fight: loop (\d+) level (\d+) (won|lost) after ([\d.]+) s)");
    std::vector<Fight> fights;
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it)
        fights.push_back(
            {std::stoi((*it)[1]), std::stoi((*it)[2]), (*it)[3] == "won", std::stod((*it)[4])});
    return fights;
}

std::string Told(const std::vector<Fight>& fights) {
    std::string told;
    for (const Fight& f : fights)
        told += std::to_string(f.loop) + ":" + std::to_string(f.level) +
                (f.won ? " won " : " lost ") + std::to_string(f.seconds) + "\n";
    return told;
}

class PilotCornersTest : public ::testing::TestWithParam<int> {};

// A player who never moves learns level 1 and is overrun by level 3 at the latest (the crowd of
// level 2 catches most such players already), but never in the first seconds of a fight.
TEST_P(PilotCornersTest, TheStillPilotIsOverrunByLevelThreeButNotWithinEightSeconds) {
    const std::vector<Fight> fights = Fights("still", GetParam(), 8000);
    ASSERT_GE(fights.size(), 2u) << Told(fights);
    EXPECT_TRUE(fights[0].won) << Told(fights);
    const auto firstLoss =
        std::find_if(fights.begin(), fights.end(), [](const Fight& f) { return !f.won; });
    ASSERT_NE(firstLoss, fights.end()) << Told(fights);
    EXPECT_GE(firstLoss->level, 2) << Told(fights);
    EXPECT_LE(firstLoss->level, 3) << Told(fights);
    for (const Fight& f : fights)
        EXPECT_TRUE(f.won || f.seconds >= 8.0) << Told(fights);
}

// A player who walks into every enemy clears the first two levels at the first try and loses
// only after the first seconds of a fight; from the third level on it loses some.
TEST_P(PilotCornersTest, TheCarelessPilotWinsLevelsOneAndTwoLosesLaterLevelsButNeverAtOnce) {
    const std::vector<Fight> fights = Fights("careless", GetParam(), 12000);
    ASSERT_GE(fights.size(), 4u) << Told(fights);
    EXPECT_TRUE(fights[0].won) << Told(fights);
    EXPECT_EQ(fights[1].level, 2) << Told(fights);
    EXPECT_TRUE(fights[1].won) << Told(fights);
    int lostFromTheThird = 0;
    for (const Fight& f : fights) {
        EXPECT_TRUE(f.won || f.seconds >= 8.0) << Told(fights);
        lostFromTheThird += !f.won && f.level >= 3 ? 1 : 0;
    }
    EXPECT_GE(lostFromTheThird, 1) << Told(fights);
}

// A player who keeps moving clears the first loop with at most one loss; in the second the
// quicker crowd, past the chef's speed, catches it at least once.
TEST(PilotCornersSkilledTest, TheSkilledPilotClearsLoopOneButIsCaughtInLoopTwo) {
    const std::vector<Fight> fights = Fights("skilled", 2, 40000);
    int lostInLoopOne = 0, lostInLoopTwo = 0;
    for (const Fight& f : fights) {
        lostInLoopOne += !f.won && f.loop == 1 ? 1 : 0;
        lostInLoopTwo += !f.won && f.loop == 2 ? 1 : 0;
    }
    EXPECT_LE(lostInLoopOne, 1) << Told(fights);
    EXPECT_GE(lostInLoopTwo, 1) << Told(fights);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PilotCornersTest, ::testing::Values(1, 4, 7),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

}  // namespace
