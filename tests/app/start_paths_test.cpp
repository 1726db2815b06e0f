/*
 * Calls CheckStartPaths with one set of options at a time: one test expects a refusal for each
 * unusable path, the other expects silence and then looks at the disk. Both read the outcome as
 * text through Refusal. Each test gets its own temporary folder with one plain file in it, which
 * serves as a path that is no folder, as a parent nothing can be made under, and as an output that
 * already exists.
 */
#include "app/start_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace App {
namespace {

namespace fs = std::filesystem;

// What CheckStartPaths says about `options`; empty when it lets them through.
std::string Refusal(const Options& options) {
    try {
        CheckStartPaths(options);
        return {};
    } catch (const UsageError& error) {
        return error.what();
    }
}

class StartPaths : public ::testing::Test {
protected:
    // The constructor body runs once `temp` exists, so File() has a folder to point into. The
    // unnamed stream closes at the end of the statement, which puts the text on disk before a test
    // starts.
    StartPaths() { std::ofstream(File()) << "not a folder"; }
    fs::path File() const { return temp.Path() / "notes.txt"; }
    TempFolder temp;
};

// Every path here would have played a whole session (or rendered nothing) before failing.
TEST_F(StartPaths, RefusesFoldersAndFilesThatCannotBeUsedNamingTheOption) {
    struct Case {
        std::string Options::*field;
        std::string value;
        std::string message;
    };
    // The 5 characters of "/tmp/" and 5000 letters make the 5005 that the refusal has to quote.
    const std::string tooLong = "/tmp/" + std::string(5000, 'a');
    const Case cases[] = {
        {&Options::dataDir, File().string(), "--data-dir " + File().string() + " is not a folder"},
        {&Options::dataDir, "/dev/null", "--data-dir /dev/null is not a folder"},
        {&Options::dataDir, "/proc/self", "--data-dir /proc/self is one of the system's own"},
        {&Options::dataDir, (File() / "saves").string(), "cannot be made"},
        {&Options::dataDir, tooLong, "--data-dir names a path of 5005 characters"},
        {&Options::gallery, File().string(), "--gallery " + File().string() + " is not a folder"},
        {&Options::screenshot, (File() / "shot.png").string(), "is not a folder"},
        {&Options::screenshot, temp.Path().string(), "is a folder, not a file"},
        {&Options::frameTimes, "/no/such/folder/times.txt", "--frame-times /no/such"},
        {&Options::frameTimes, tooLong + "/times.txt", "--frame-times names a path"},
    };
    for (const Case& c : cases) {
        Options options;
        options.*c.field = c.value;
        const std::string refusal = Refusal(options);
        EXPECT_NE(refusal.find(c.message), std::string::npos)
            << c.value.substr(0, 80) << ": " << refusal;
    }
}

TEST_F(StartPaths, MakesAMissingDataFolderAndLetsWritableOutputsThrough) {
    Options options;
    options.dataDir = (temp.Path() / "new" / "data").string();
    options.gallery = (temp.Path() / "gallery").string();
    options.screenshot = (temp.Path() / "shot.png").string();
    // This file exists already, so an output path that names an existing file must pass too.
    options.frameTimes = File().string();
    EXPECT_EQ(Refusal(options), "");
    EXPECT_TRUE(fs::is_directory(options.dataDir));
    EXPECT_TRUE(fs::is_directory(options.gallery));
    EXPECT_FALSE(fs::exists(options.screenshot)) << "nothing is written before the run ends";
}

}  // namespace
}  // namespace App
