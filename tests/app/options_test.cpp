/*
 * Checks the command line: ParseOptions turns a list of arguments into an Options value or throws
 * UsageError, and UsageText and VersionText produce the texts shown to the user. Some fields are
 * optional and stay empty when their flag is absent, which keeps "not given" apart from a given
 * zero. Error and help texts are matched by fragments, so the wording around them may change
 * freely.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include "app/version.h"

namespace App {
namespace {

// Most flags share a single command line with their values as separate arguments, so a flag that
// took one argument too many or too few would upset those after it.
TEST(ParseOptions, ReadsEveryFlag) {
    const Options o = ParseOptions({"--headless",   "--bot",  "--frames", "600",
                                    "--fixed-dt",   "0.02",   "--seed",   "7",
                                    "--data-dir",   "/tmp/d", "--assets", "/a",
                                    "--screenshot", "s.png",  "--size",   "720x1280",
                                    "--gles",       "--msaa", "8",        "--frame-times",
                                    "f.txt"});
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.gles);
    // "--bot" stands directly before "--frames" and must not take it as its value; a bot kind is
    // given with an equals sign, as in "--bot=expert" below.
    EXPECT_TRUE(o.bot);
    EXPECT_EQ(o.frames, 600);
    EXPECT_DOUBLE_EQ(*o.fixedDt, 0.02);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetDir, "/a");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    // Width and height hold defaults even without "--size", so this flag is what tells a requested
    // size from the default one.
    EXPECT_TRUE(o.sizeGiven);
    EXPECT_EQ(o.msaa, 8);
    EXPECT_EQ(o.frameTimes, "f.txt");
    // Zero is a real setting here and must be stored, unlike the empty value of a plain command
    // line.
    EXPECT_EQ(ParseOptions({"--msaa=0"}).msaa, 0);
    EXPECT_EQ(ParseOptions({"--view-density", "2"}).maxViewDensity, 2.0f);
    EXPECT_EQ(ParseOptions({"--view-density=0"}).maxViewDensity, 0.0f);

    const Options plain = ParseOptions({});
    EXPECT_FALSE(plain.headless);
    EXPECT_FALSE(plain.frames.has_value());
    EXPECT_FALSE(plain.msaa.has_value()) << "the renderer chooses";
    EXPECT_FALSE(plain.maxViewDensity.has_value()) << "the platform chooses";
    EXPECT_EQ(plain.width, 540);
    EXPECT_EQ(plain.height, 960);
    EXPECT_FALSE(plain.sizeGiven) << "the window fits the display";
}

TEST(ParseOptions, RefusesBadCommandLinesWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Numbers must fill their whole argument: a leading space, a trailing letter, hexadecimal
    // notation and empty text are all refused. Limits are probed close to the edge: 0.00009 is
    // just under the shortest step of 0.0001, and 18446744073709551616 is one more than 64
    // unsigned bits can hold. "-1" and "-4" start with a dash, yet must be read as values so that
    // the message can speak of the range. "--fly=1" must be reported as "--fly", without its
    // value.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "expects a number"},
        {{"--frames", "-1"}, "must not be negative"},
        {{"--fixed-dt", "0"}, "at least 0.0001"},
        {{"--fixed-dt", "1e-300"}, "at least 0.0001"},
        {{"--fixed-dt", "0.00009"}, "at least 0.0001"},
        {{"--fixed-dt", "1.5"}, "at most 1"},
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--fixed-dt", " 0.02"}, "expects a number"},
        {{"--fixed-dt", "0x1p-4"}, "expects a number"},
        {{"--fixed-dt", "0.02s"}, "expects a number"},
        {{"--fixed-dt", ""}, "expects a number"},
        {{"--size", "540"}, "WxH"},
        {{"--size", "0x0"}, "between"},
        {{"--seed", "12abc"}, "expects a number"},
        {{"--seed", "18446744073709551616"}, "expects a number"},
        {{"--fly"}, "unknown argument \"--fly\""},
        {{"--bot=expert"}, "--bot takes skilled, casual, careless or still, got \"expert\""},
        {{"--fly=1"}, "unknown argument \"--fly\""},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--assets", ""}, "--assets needs a folder"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--frames="}, "expects a number"},
        {{"--verbose", "--quiet"}, "exclude each other"},
        {{"--msaa", "3"}, "--msaa must be 0, 2, 4 or 8"},
        {{"--msaa", "16"}, "--msaa must be 0, 2, 4 or 8"},
        {{"--msaa", "-4"}, "--msaa must be 0, 2, 4 or 8"},
        {{"--msaa", "four"}, "expects a number"},
        {{"--msaa"}, "--msaa needs a value"},
        {{"--frame-times"}, "--frame-times needs a value"},
        {{"--frame-times", ""}, "--frame-times needs a file, not an empty name"},
        {{"--screenshot", ""}, "--screenshot needs a file, not an empty name"},
        {{"--screenshot="}, "--screenshot needs a file"},
        {{"--gallery", ""}, "--gallery needs a folder, not an empty name"},
        {{"--view-density", "0.5"}, "--view-density must be 0 or 1 to 4"},
        {{"--view-density", "5"}, "--view-density must be 0 or 1 to 4"},
        {{"--view-density", "two"}, "expects a number"},
    };
    for (const Case& c : cases) {
        // Caught by hand because the message matters as well as the type. Another kind of
        // exception would escape the loop and fail the test.
        try {
            ParseOptions(c.args);
            ADD_FAILURE() << "accepted " << c.args[0];
        } catch (const UsageError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(ParseOptions, TakesValuesAfterAnEqualsSignAndTheNewSwitches) {
    const Options o = ParseOptions({"--frames=30", "--seed=18446744073709551615",
                                    "--data-dir=/tmp/a=b", "--size=100x200", "--fixed-dt=0.0001",
                                    "--fullscreen", "--verbose", "--version"});
    EXPECT_EQ(o.frames, 30);
    // The largest value 64 unsigned bits can hold; reading it through a signed integer or a double
    // would change it.
    EXPECT_EQ(o.seed, 18446744073709551615u);
    // Only the first "=" separates: the rest belongs to the value.
    EXPECT_EQ(o.dataDir, "/tmp/a=b");
    EXPECT_EQ(o.width, 100);
    EXPECT_EQ(o.height, 200);
    // The shortest step is itself allowed: 0.0001 passes, while anything below it is refused.
    EXPECT_DOUBLE_EQ(*o.fixedDt, kShortestFixedDt);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.verbose);
    EXPECT_FALSE(o.quiet);
    EXPECT_TRUE(o.version);
    // Parsed on its own because "--quiet" and "--verbose" may not appear together.
    EXPECT_TRUE(ParseOptions({"--quiet"}).quiet);
    // A value given apart may itself hold "=" or start like a flag.
    EXPECT_EQ(ParseOptions({"--screenshot", "--x=y.png"}).screenshot, "--x=y.png");
}

TEST(UsageText, NamesTheSaveFolderTheControlsAndEveryOption) {
    const std::string text = UsageText();
    // "--msaa N" and "--frame-times FILE" include their placeholders, so the help must show that
    // these options take a value. The other entries cover the save folder, the keys and the
    // gamepad controls.
    for (const char* part : {"--version",
                             "--fullscreen",
                             "--verbose",
                             "--quiet",
                             "--assets",
                             "MUNCHFIRE_ASSETS",
                             "Saves go to ",
                             "Munchfire/munchfire",
                             "F11",
                             "Alt+Enter",
                             "drag",
                             "--msaa N",
                             "software renderer",
                             "--frame-times FILE",
                             "WASD",
                             "arrow keys",
                             "left stick",
                             "Escape",
                             "Start",
                             "Enter, Space",
                             "A and B",
                             "no display"}) {
        // Does not stop at the first miss, so one run reports every fragment the text lacks.
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
}

TEST(VersionText, GivesTheBuildsVersionAndTheLicence) {
    const std::string text = VersionText();
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test. The literals are joined at compile time, so MUNCHFIRE_VERSION must be a string
    // literal, and the closing newline means nothing may follow the version on the first line.
    EXPECT_EQ(text.rfind("munchfire " MUNCHFIRE_VERSION "\n", 0), 0u) << text;
    for (const char* part : {"Copyright (c) 2026 The Munchfire developers", "License: MIT",
                             "DejaVu fonts", "NO WARRANTY"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
}

}  // namespace
}  // namespace App
