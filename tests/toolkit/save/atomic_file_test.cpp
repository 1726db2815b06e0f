#include "toolkit/save/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/storage.h"
#include "support/temp_folder.h"

namespace Veltro::SaveSystem {
namespace {

namespace fs = std::filesystem;

std::vector<std::byte> Bytes(std::size_t count, char fill) {
    return std::vector<std::byte>(count, static_cast<std::byte>(fill));
}

// The stream is a temporary destroyed at the end of the statement, which flushes and closes the
// file, so callers may read it or link to it at once.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Directory iteration has no fixed order; the sorted set makes the comparison independent of it.
// Links and folders are listed too, but nothing inside folders.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(WriteFileAtomically, ReplacesTheWholeFileAndLeavesNoTemporary) {
    TempFolder folder;
    const auto path = folder.Path() / "save";
    // The long file comes first on purpose: overwriting it in place without truncation would leave
    // 9997 of the old bytes after "bbb".
    WriteFileAtomically(path, Bytes(10000, 'a'));
    WriteFileAtomically(path, Bytes(3, 'b'));
    EXPECT_EQ(ReadWholeFile(path), "bbb");
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"save"}));
}

TEST(WriteFileAtomically, ASaveCutShortLeavesThePreviousFileIntact) {
    TempFolder folder;
    const auto path = folder.Path() / "save";
    WriteFileAtomically(path, Bytes(9000, 'o'));
    // Declared outside the block because the fault captures it by reference and the final write
    // uses it again.
    const auto next = Bytes(9000, 'n');
    {
        // Dies once half of the new bytes are out, as a crash or a full disk would.
        ScopedWriteFault fault([&](std::size_t written) {
            // With 9000 bytes the fault throws at the first report of 4500 or more.
            if (written >= next.size() / 2)
                throw std::runtime_error("disk full");
        });
        EXPECT_THROW(WriteFileAtomically(path, next), std::runtime_error);
    }
    EXPECT_EQ(ReadWholeFile(path), std::string(9000, 'o'));
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"save"}));
    // The same bytes go through once the fault is gone, so a failed attempt must not block the
    // next one.
    WriteFileAtomically(path, next);
    EXPECT_EQ(ReadWholeFile(path), std::string(9000, 'n'));
}

// Links planted where a save goes (the fixed temporary name of earlier versions, or the save's
// own name) are never written through: the file they point at keeps its bytes.
TEST(WriteFileAtomically, NeverWritesThroughAPlantedLink) {
    TempFolder folder;
    const auto victim = folder.Path() / "victim";
    WriteText(victim, "precious");
    fs::create_symlink(victim, folder.Path() / "save.tmp");
    fs::create_symlink(victim, folder.Path() / "other");
    WriteFileAtomically(folder.Path() / "save", Bytes(5, 's'));
    WriteFileAtomically(folder.Path() / "other", Bytes(5, 'o'));
    EXPECT_EQ(ReadWholeFile(victim), "precious");
    EXPECT_EQ(ReadWholeFile(folder.Path() / "save"), "sssss");
    // symlink_status looks at the entry itself. Following the link would report the victim, also a
    // regular file, and hide a link that was still there.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.Path() / "other")));
    EXPECT_EQ(ReadWholeFile(folder.Path() / "other"), "ooooo");
}

// The browser keeps the data folder in memory and copies it to IndexedDB when a save asks: the
// copy must only ever be taken of whole files.
TEST(WriteFileAtomically, TheStoredCopyIsTakenOfWholeFilesOnly) {
    TempFolder folder;
    const auto path = folder.Path() / "save";
    std::vector<std::string> copies;
    // The installed writer refers to the locals copies and path, so the previous one is put back
    // before they go out of scope.
    const Engine::Storage::Writer previous =
        Engine::Storage::SetWriter([&] { copies.push_back(ReadWholeFile(path)); });
    WriteFileAtomically(path, Bytes(5000, 'o'));
    {
        ScopedWriteFault fault([](std::size_t written) {
            if (written > 0)
                throw std::runtime_error("disk full");
        });
        EXPECT_THROW(WriteFileAtomically(path, Bytes(5000, 'n')), std::runtime_error);
    }
    WriteFileAtomically(path, Bytes(3, 'n'));
    Engine::Storage::SetWriter(previous);
    // Three writes give two copies: the failed one must not ask for storage at all.
    EXPECT_EQ(copies, (std::vector<std::string>{std::string(5000, 'o'), "nnn"}));
}

TEST(WriteFileAtomically, FileSystemErrorsAreReported) {
    TempFolder folder;
    EXPECT_THROW(WriteFileAtomically(folder.Path() / "missing" / "save", Bytes(1, 'x')),
                 SaveFileError);
    // ReadWholeFile treats a missing file as an error, whereas ReadSaveFile answers it with
    // nullopt.
    EXPECT_THROW(ReadWholeFile(folder.Path() / "nothing"), SaveFileError);
}

TEST(ReadSaveFile, TellsMissingFromUnreadableAndTooLarge) {
    TempFolder folder;
    EXPECT_EQ(ReadSaveFile(folder.Path() / "none"), std::nullopt);
    WriteText(folder.Path() / "small", "abc");
    EXPECT_EQ(ReadSaveFile(folder.Path() / "small"), "abc");
    // Three bytes against a limit of 2.
    EXPECT_THROW(ReadSaveFile(folder.Path() / "small", 2), OversizedFileError);

    fs::create_directory(folder.Path() / "folder");
    try {
        ReadSaveFile(folder.Path() / "folder");
        // Reached only if nothing was thrown. An exception of another type escapes the catch and
        // fails the test as well.
        ADD_FAILURE() << "a folder was read";
    } catch (const UnreadableFileError& error) {
        EXPECT_NE(std::string(error.what()).find("is a folder"), std::string::npos);
    }

    {
        // As an ordinary user sees a file of mode 000; root would read it.
        ScopedOpenFault denied([](const fs::path&) { return EACCES; });
        // The same file was read successfully above, so the refusal can come only from the
        // injected error code.
        EXPECT_THROW(ReadSaveFile(folder.Path() / "small"), UnreadableFileError);
    }
}

TEST(ReadSaveFile, RefusesAHugeFileBeforeReadingIt) {
    TempFolder folder;
    const auto huge = folder.Path() / "huge";
    // Sparse: 200 MB long, nothing on the disk.
    { std::ofstream(huge, std::ios::binary); }
    // 200u << 20 is 209715200 bytes. The read below passes no limit, so the default one has to be
    // smaller than that.
    fs::resize_file(huge, 200u << 20);
    EXPECT_THROW(ReadSaveFile(huge), OversizedFileError);
}

// The accepted ending is ".tmp-" and eight characters: seven are refused, capitals are refused,
// and some name must come before the dot.
TEST(TemporaryNames, OnlyTheWritersOwnNamesCount) {
    EXPECT_TRUE(IsTemporaryName("savesLevels.tmp-ab12cd34"));
    EXPECT_FALSE(IsTemporaryName("savesLevels.tmp-ab12cd3"));
    EXPECT_FALSE(IsTemporaryName("savesLevels.tmp-AB12CD34"));
    EXPECT_FALSE(IsTemporaryName(".tmp-ab12cd34"));
    EXPECT_FALSE(IsTemporaryName("savesLevels"));
}

// The folder may be shared with other programs (`--data-dir ~/Documents`): only the temporaries
// of the files named are taken, and never a copy kept aside.
TEST(RemoveStaleTemporaries, RemovesOnlyTheTemporariesOfItsOwnFiles) {
    TempFolder folder;
    const fs::path& at = folder.Path();
    const auto victim = at / "victim";
    WriteText(victim, "precious");
    WriteText(at / "savesLevels", "level");
    WriteText(at / "savesLevels.tmp-ab12cd34", "half");
    WriteText(at / "savesLevels.tmp", "old half");
    fs::create_symlink(victim, at / "save.sav.tmp-zzzzzzzz");
    const std::set<std::string> kept = {
        "victim", "savesLevels",
        // other programs' files, whatever stands beside them
        "thesis.tex", "thesis.tex.tmp", "notes.tmp-abcdefgh", "savesLevelsX.tmp-abcdefgh",
        // the copies kept aside of the game's own files
        "savesLevels.damaged", "savesLevels.damaged.2", "save.sav.damaged", "savesLevels.version-2",
        "savesLevels.repaired", "savesLevels.damaged.tmp-abcdefgh"};
    for (const std::string& name : kept) {
        if (!fs::exists(at / name))
            WriteText(at / name, name);
    }
    fs::create_directory(at / "savesLevels.tmp-abcdefgh");

    EXPECT_EQ(RemoveStaleTemporaries(at, {"savesLevels", "save.sav"}), 3);
    std::set<std::string> left = kept;
    left.insert("savesLevels.tmp-abcdefgh");
    EXPECT_EQ(Names(at), left);
    EXPECT_EQ(ReadWholeFile(victim), "precious");
    EXPECT_EQ(ReadWholeFile(at / "savesLevels.damaged"), "savesLevels.damaged");
}

// A crash soon after a save must not leave an empty file in the save's place: the bytes are on
// the disk before the rename makes them the save, and a flush that fails is a failed save.
TEST(WriteFileAtomically, FlushesTheWholeTemporaryBeforeTheRename) {
    TempFolder folder;
    const auto path = folder.Path() / "save";
    WriteFileAtomically(path, Bytes(3, 'o'));
    std::vector<std::string> seen;
    bool failing = false;
    {
        ScopedSync sync([&](int fd) {
            struct stat info {};
            ::fstat(fd, &info);
            seen.push_back(std::to_string(info.st_size) + " over " + ReadWholeFile(path));
            if (failing) {
                errno = EIO;
                return -1;
            }
            return ::fsync(fd);
        });
        WriteFileAtomically(path, Bytes(5000, 'n'));
        failing = true;
        EXPECT_THROW(WriteFileAtomically(path, Bytes(7, 'x')), SaveFileError);
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"5000 over ooo", "7 over " + std::string(5000, 'n')}));
    EXPECT_EQ(ReadWholeFile(path), std::string(5000, 'n'));
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"save"}));
}

// Whatever stands at the temporary's name (planted by someone who guessed it) is never opened:
// the save is refused, and the planted entry and what it points at keep their bytes.
enum class Planted { SYMBOLIC_LINK, HARD_LINK, PLAIN_FILE };

class PlantedTemporaryTest : public ::testing::TestWithParam<Planted> {};

TEST_P(PlantedTemporaryTest, IsNeverWrittenThrough) {
    TempFolder folder;
    const auto victim = folder.Path() / "victim";
    const auto path = folder.Path() / "save";
    const auto planted = folder.Path() / "save.tmp-fixed000";
    WriteText(victim, "precious");
    WriteText(path, "old save");
    switch (GetParam()) {
        case Planted::SYMBOLIC_LINK:
            fs::create_symlink(victim, planted);
            break;
        case Planted::HARD_LINK:
            fs::create_hard_link(victim, planted);
            break;
        case Planted::PLAIN_FILE:
            WriteText(planted, "precious");
            break;
    }
    const ScopedTemporaryName fixed("fixed000");
    EXPECT_THROW(WriteFileAtomically(path, Bytes(5, 's')), SaveFileError);
    EXPECT_EQ(ReadWholeFile(victim), "precious");
    EXPECT_EQ(ReadWholeFile(planted), "precious");
    EXPECT_EQ(fs::is_symlink(planted), GetParam() == Planted::SYMBOLIC_LINK);
    EXPECT_EQ(ReadWholeFile(path), "old save");
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedTemporaryTest,
                         ::testing::Values(Planted::SYMBOLIC_LINK, Planted::HARD_LINK,
                                           Planted::PLAIN_FILE));

TEST(WriteFileAtomically, AFixedTemporaryNameThatIsFreeIsUsed) {
    TempFolder folder;
    const ScopedTemporaryName fixed("fixed000");
    WriteFileAtomically(folder.Path() / "save", Bytes(2, 's'));
    WriteFileAtomically(folder.Path() / "save", Bytes(3, 't'));
    EXPECT_EQ(ReadWholeFile(folder.Path() / "save"), "ttt");
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"save"}));
}

// Copies kept aside never replace one another until there are `keep` of them; then the oldest
// makes room.
TEST(KeepCopy, NumbersTheCopiesAndReplacesOnlyTheOldestPastTheBound) {
    TempFolder folder;
    const auto path = folder.Path() / "save";
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        WriteText(path, "copy " + std::to_string(i));
        names.push_back(fs::path(KeepCopy(path, ".damaged", 3)).filename().string());
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"save.damaged", "save.damaged.2", "save.damaged.3"}));
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(folder.Path() / "save.damaged", now - std::chrono::hours(1));
    fs::last_write_time(folder.Path() / "save.damaged.2", now - std::chrono::hours(3));
    fs::last_write_time(folder.Path() / "save.damaged.3", now - std::chrono::hours(2));
    WriteText(path, "copy 3");
    EXPECT_EQ(KeepCopy(path, ".damaged", 3), (folder.Path() / "save.damaged.2").string());
    EXPECT_EQ(ReadWholeFile(folder.Path() / "save.damaged"), "copy 0");
    EXPECT_EQ(ReadWholeFile(folder.Path() / "save.damaged.2"), "copy 3");
    EXPECT_EQ(ReadWholeFile(folder.Path() / "save.damaged.3"), "copy 2");
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace Veltro::SaveSystem
