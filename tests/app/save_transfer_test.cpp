// An imported save replaces the data folder only when every file in it is a save; anything else
// leaves the player's game as it was.
#include "app/save_transfer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"
#include "toolkit/save/atomic_file.h"

namespace {

namespace fs = std::filesystem;

// The saves a seeded bot run leaves: real files of every kind the game writes.
const fs::path kPlayedRun = fs::path(MUNCHFIRE_SOURCE_DIR) / "tests/expected/bot_run";
const char* const kSaves[] = {"save.sav", "savesGDPR", "savesLevels", "savesPlayerStats"};

std::string Read(const fs::path& file) {
    return Veltro::SaveSystem::ReadWholeFile(file);
}

void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// An export of the played run, as the page stages it.
void StagePlayedRun(const fs::path& folder) {
    for (const char* name : kSaves)
        fs::copy_file(kPlayedRun / name, folder / name);
}

// A data folder of another game: one save with other bytes, one the import lacks, and the lock.
void FillOtherGame(const fs::path& data) {
    Write(data / "savesGDPR", Read(kPlayedRun / "savesGDPR") + "older");
    Write(data / "savesOld", Read(kPlayedRun / "savesLevels"));
    Write(data / "munchfire.lock", "");
    fs::create_directory(data / "saves");
}

TEST(SaveTransfer, ImportReplacesTheSavesWithTheExportedOnes) {
    TempFolder incoming;
    TempFolder data;
    StagePlayedRun(incoming.Path());
    FillOtherGame(data.Path());
    EXPECT_EQ(App::SaveTransfer::Import(incoming.Path(), data.Path()), "");
    for (const char* name : kSaves)
        EXPECT_EQ(Read(data.Path() / name), Read(kPlayedRun / name)) << name;
    EXPECT_FALSE(fs::exists(data.Path() / "savesOld")) << "nothing of the old game is left";
    EXPECT_TRUE(fs::exists(data.Path() / "munchfire.lock")) << "the lock is no save";
    EXPECT_TRUE(fs::is_directory(data.Path() / "saves"));
}

// Each case spoils a staged export in one way; the data folder must come out unchanged.
struct Spoil {
    const char* what;
    void (*apply)(const fs::path& folder);
};

const Spoil kSpoils[] = {
    {"a truncated save",
     [](const fs::path& f) { Write(f / "savesLevels", Read(f / "savesLevels").substr(0, 40)); }},
    {"a file of text",
     [](const fs::path& f) { Write(f / "savesPlayerStats", "{\"score\": 1e9}"); }},
    {"an empty save", [](const fs::path& f) { Write(f / "save.sav", ""); }},
    {"a save too large to read",
     [](const fs::path& f) {
         Write(f / "save.sav", std::string(Veltro::SaveSystem::kMaxSaveFileBytes + 1, '\0'));
     }},
    {"a hidden name", [](const fs::path& f) { fs::copy_file(f / "savesGDPR", f / ".profile"); }},
    {"a folder", [](const fs::path& f) { fs::create_directory(f / "saves"); }},
    {"the lock", [](const fs::path& f) { fs::copy_file(f / "savesGDPR", f / "munchfire.lock"); }},
};

TEST(SaveTransfer, ADamagedImportChangesNothing) {
    for (const Spoil& spoil : kSpoils) {
        SCOPED_TRACE(spoil.what);
        TempFolder incoming;
        TempFolder data;
        StagePlayedRun(incoming.Path());
        spoil.apply(incoming.Path());
        FillOtherGame(data.Path());
        const std::string gdprBefore = Read(data.Path() / "savesGDPR");
        EXPECT_NE(App::SaveTransfer::Import(incoming.Path(), data.Path()), "");
        EXPECT_EQ(Read(data.Path() / "savesGDPR"), gdprBefore);
        EXPECT_TRUE(fs::exists(data.Path() / "savesOld"));
        EXPECT_FALSE(fs::exists(data.Path() / "savesLevels"));
    }
}

TEST(SaveTransfer, AnEmptyImportIsRefused) {
    TempFolder incoming;
    EXPECT_EQ(App::SaveTransfer::Refusal(incoming.Path()), "the file holds no saves");
}

TEST(SaveTransfer, SaveNames) {
    for (const char* name : kSaves)
        EXPECT_TRUE(App::SaveTransfer::IsSaveName(name)) << name;
    for (const char* name :
         {"", ".", "..", "../save.sav", "a/b", "save.sav.damaged", "munchfire.lock", "save.sav.tmp",
          "save.sav.tmp-abcd1234", "name with spaces"})
        EXPECT_FALSE(App::SaveTransfer::IsSaveName(name)) << name;
}

}  // namespace
