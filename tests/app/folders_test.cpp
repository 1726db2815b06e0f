/*
 * Checks how the app settles on its asset, data and log folders, and which leftover temporaries
 * the start-up sweep may delete. The asset tests build real directory trees under a temporary root
 * and hand the search its inputs in an AssetSearch. The data and log tests change the process's
 * real environment through ScopedVariable, which puts it back at the end of its scope. As that
 * environment is shared by the whole process, these tests must not run on parallel threads.
 */
#include "app/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/log.h"
#include "support/temp_folder.h"
#include "toolkit/save/atomic_file.h"

namespace App {
namespace {

namespace fs = std::filesystem;

struct AssetFolderTest : ::testing::Test {
    // GoogleTest constructs the fixture anew for each test, so folders made by one test cannot
    // satisfy another's search.
    TempFolder root;
    // Creates missing parents too and accepts a folder that already exists. Callers ignore the
    // result where only the folder's presence matters.
    fs::path Make(const fs::path& relative) {
        fs::create_directories(root.Path() / relative);
        return root.Path() / relative;
    }
    // Leaves option and environment empty, so the search has only the executable's folder to go
    // by.
    AssetSearch From(const fs::path& executableFolder) {
        AssetSearch search;
        search.executableFolder = executableFolder;
        return search;
    }
};

// The executable's parent is taken as the prefix: from prefix/games the search reaches
// prefix/share/games/munchfire/assets.
TEST_F(AssetFolderTest, AnInstalledLayoutIsFoundBesideTheExecutablesFolder) {
    const fs::path bin = Make("prefix/games");
    const fs::path assets = Make("prefix/share/games/munchfire/assets");
    EXPECT_EQ(FindAssetFolder(From(bin)), assets);
}

TEST_F(AssetFolderTest, ABuildTreeHasTheAssetsNextToTheExecutable) {
    const fs::path app = Make("build/app");
    const fs::path assets = Make("build/app/assets");
    EXPECT_EQ(FindAssetFolder(From(app)), assets);
}

// The installed assets exist throughout, so each result proves that an explicit choice wins over a
// folder the search could have found by itself.
TEST_F(AssetFolderTest, TheOptionComesFirstThenTheEnvironment) {
    const fs::path bin = Make("prefix/games");
    Make("prefix/share/games/munchfire/assets");
    const fs::path mine = Make("mine");
    const fs::path theirs = Make("theirs");
    AssetSearch search = From(bin);
    search.environment = theirs.string();
    EXPECT_EQ(FindAssetFolder(search), theirs);
    // The environment value stays set here, which makes this a contest between the two.
    search.option = mine.string();
    EXPECT_EQ(FindAssetFolder(search), mine);
}

// In the first two cases valid installed assets exist, yet a wrong explicit path must fail rather
// than fall back to them. The third creates only bare/games, so both candidate folders are missing
// and the message has to list both.
TEST_F(AssetFolderTest, AMissingFolderIsOneClearError) {
    const fs::path bin = Make("prefix/games");
    Make("prefix/share/games/munchfire/assets");
    struct Case {
        std::string option, environment;
        fs::path executableFolder;
        std::string message;
    };
    const Case cases[] = {
        {"/no/such/assets", "", bin, "the assets folder /no/such/assets named by --assets"},
        {"", "/no/env/assets", bin, "named by $MUNCHFIRE_ASSETS does not exist"},
        {"", "", Make("bare/games"),
         "no assets folder: looked in " +
             (root.Path() / "bare/share/games/munchfire/assets").string() + " and " +
             (root.Path() / "bare/games/assets").string()},
    };
    for (const Case& c : cases) {
        // Aggregate initialisation: the values must follow the order in which AssetSearch declares
        // its members.
        AssetSearch search{c.option, c.environment, c.executableFolder};
        try {
            FindAssetFolder(search);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "found assets for " << c.message;
        } catch (const AssetFolderError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// Sets an environment variable for the life of the object, then puts it back.
class ScopedVariable {
public:
    // A null value unsets the variable. Only the name's pointer is kept, so the name must outlive
    // the object, as a string literal does.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        // The old value has been copied by now; setenv may invalidate the pointer getenv returned.
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    // Empty means the variable was unset, which differs from set to an empty string; the
    // destructor restores either state exactly.
    std::optional<std::string> old_;
};

TEST(DefaultDataFolder, KeepsTheFolderNameAndNeverFallsToTheRoot) {
    const ScopedVariable home("HOME", "/home/player");
    {
        // Scoped to this block so that it is undone before the next value is set.
        const ScopedVariable xdg("XDG_DATA_HOME", "/data");
        EXPECT_EQ(DefaultDataFolder(), fs::path("/data/Munchfire/munchfire"));
    }
    // An empty or relative value counts as unset, and the path is then built from HOME.
    for (const char* unusable : {"", "relative/data"}) {
        const ScopedVariable xdg("XDG_DATA_HOME", unusable);
        EXPECT_EQ(DefaultDataFolder(), fs::path("/home/player/.local/share/Munchfire/munchfire"))
            << '"' << unusable << '"';
    }
    const ScopedVariable xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DefaultDataFolder(), fs::path("/home/player/.local/share/Munchfire/munchfire"));
}

// Without HOME the saves land in the working folder; the player is told where, so that they can
// be found again.
TEST(ChooseDataFolder, NamesTheWorkingFolderFallbackInAWarning) {
    const ScopedVariable xdg("XDG_DATA_HOME", nullptr);
    {
        const ScopedVariable home("HOME", nullptr);
        Engine::LogCapture log;
        const fs::path chosen = ChooseDataFolder("");
        EXPECT_EQ(chosen, fs::current_path() / "Munchfire-data" / "munchfire");
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, chosen.string()));
        // Drops the first call's warning, so the check below sees only what an explicitly given
        // folder logs.
        log.Clear();
        EXPECT_EQ(ChooseDataFolder("/given"), fs::path("/given"));
        EXPECT_TRUE(log.Entries().empty());
    }
    const ScopedVariable home("HOME", "/home/player");
    Engine::LogCapture log;
    EXPECT_EQ(ChooseDataFolder(""), fs::path("/home/player/.local/share/Munchfire/munchfire"));
    EXPECT_TRUE(log.Entries().empty());
}

// The start-up sweep takes the temporaries of every file the game writes, and no other.
TEST(OwnSaveFiles, TheSweepTakesTheGamesTemporariesOnly) {
    TempFolder folder;
    // Near misses: one has a game-like ending without the random part, the other has the full
    // temporary suffix but a base name the game does not own.
    const std::string others[] = {"thesis.tex", "thesis.tex.tmp", "notes.tmp-abcdefgh"};
    for (const std::string& name : others)
        std::ofstream(folder.Path() / name) << name;
    const std::string game[] = {"save.sav", "savesLevels", "savesGDPR", "savesPlayerStats"};
    for (const std::string& name : game)
        std::ofstream(folder.Path() / (name + ".tmp-abcd1234")) << "half";
    // One temporary for each of the four names in the game list.
    EXPECT_EQ(Veltro::SaveSystem::RemoveStaleTemporaries(folder.Path(), OwnSaveFiles()), 4);
    for (const std::string& name : others)
        EXPECT_TRUE(fs::exists(folder.Path() / name)) << name;
}

// An empty, relative or unset state home falls back to .local/state under HOME. The log folder
// adds a single munchfire level, where the data folder adds two.
TEST(DefaultLogFolder, FollowsTheStateHomeUnderTheDataFoldersRules) {
    const ScopedVariable home("HOME", "/home/player");
    struct Case {
        const char* stateHome;
        fs::path folder;
    };
    const Case cases[] = {
        {"/state", "/state/munchfire"},
        {"", "/home/player/.local/state/munchfire"},
        {"relative/state", "/home/player/.local/state/munchfire"},
        {nullptr, "/home/player/.local/state/munchfire"},
    };
    for (const Case& c : cases) {
        const ScopedVariable xdg("XDG_STATE_HOME", c.stateHome);
        // Streaming a null char pointer is undefined, hence the word for the unset case.
        EXPECT_EQ(DefaultLogFolder(), c.folder) << (c.stateHome ? c.stateHome : "unset");
    }
}

}  // namespace
}  // namespace App
