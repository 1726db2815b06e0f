#include "app/options.h"

#include <gtest/gtest.h>

namespace App {
namespace {

TEST(ParseOptions, ReadsEveryFlag) {
    const Options o = ParseOptions({"--headless", "--bot", "--frames", "600", "--fixed-dt", "0.02",
                                    "--seed", "7", "--data-dir", "/tmp/d", "--assets", "/a",
                                    "--screenshot", "s.png", "--size", "720x1280", "--gles"});
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.gles);
    EXPECT_TRUE(o.bot);
    EXPECT_EQ(o.frames, 600);
    EXPECT_DOUBLE_EQ(*o.fixedDt, 0.02);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetDir, "/a");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);

    const Options plain = ParseOptions({});
    EXPECT_FALSE(plain.headless);
    EXPECT_FALSE(plain.frames.has_value());
    EXPECT_EQ(plain.width, 540);
    EXPECT_EQ(plain.height, 960);
}

TEST(ParseOptions, RefusesBadCommandLinesWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "expects a number"},
        {{"--frames", "-1"}, "must not be negative"},
        {{"--fixed-dt", "0"}, "above 0"},
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--fixed-dt", " 0.02"}, "expects a number"},
        {{"--fixed-dt", "0x1p-4"}, "expects a number"},
        {{"--fixed-dt", "0.02s"}, "expects a number"},
        {{"--fixed-dt", ""}, "expects a number"},
        {{"--size", "540"}, "WxH"},
        {{"--size", "0x0"}, "between"},
        {{"--seed", "12abc"}, "expects a number"},
        {{"--fly"}, "unknown argument \"--fly\""},
    };
    for (const Case& c : cases) {
        try {
            ParseOptions(c.args);
            ADD_FAILURE() << "accepted " << c.args[0];
        } catch (const UsageError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace App
