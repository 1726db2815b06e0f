#include "toolkit/save/data_folder_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"
#include "toolkit/save/atomic_file.h"

namespace Veltro::SaveSystem {
namespace {

namespace fs = std::filesystem;
using Status = DataFolderLock::Status;

TEST(DataFolderLock, HoldsTheFolderAgainstASecondLockAndNotesItsHolder) {
    TempFolder folder;
    const DataFolderLock first(folder.Path(), "game.lock");
    ASSERT_EQ(first.GetStatus(), Status::HELD);
    EXPECT_EQ(ReadWholeFile(folder.Path() / "game.lock"), std::to_string(::getpid()) + "\n");
    const DataFolderLock second(folder.Path(), "game.lock");
    EXPECT_EQ(second.GetStatus(), Status::BUSY);
    EXPECT_EQ(second.Reason(), "process " + std::to_string(::getpid()));
}

// The holder's id is written into the lock file: through a hard link it would land in whatever
// file the link shares, so such a lock file is refused and left as it is.
TEST(DataFolderLock, ALockFileLinkedToAnotherFileIsRefusedUntouched) {
    TempFolder folder;
    const fs::path precious = folder.Path() / "thesis.tex";
    std::ofstream(precious) << "three years of work";
    fs::create_hard_link(precious, folder.Path() / "game.lock");
    const DataFolderLock lock(folder.Path(), "game.lock");
    EXPECT_EQ(lock.GetStatus(), Status::UNAVAILABLE);
    EXPECT_NE(lock.Reason().find("hard link"), std::string::npos) << lock.Reason();
    EXPECT_EQ(ReadWholeFile(precious), "three years of work");
}

}  // namespace
}  // namespace Veltro::SaveSystem
