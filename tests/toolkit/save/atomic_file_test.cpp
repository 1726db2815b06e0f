#include "toolkit/save/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace Veltro::SaveSystem {
namespace {

std::vector<std::byte> Bytes(std::size_t count, char fill) {
    return std::vector<std::byte>(count, static_cast<std::byte>(fill));
}

TEST(WriteFileAtomically, ReplacesTheWholeFileAndLeavesNoTemporary) {
    TempFolder folder;
    const auto path = folder.Path() / "save";
    WriteFileAtomically(path, Bytes(10000, 'a'));
    WriteFileAtomically(path, Bytes(3, 'b'));
    EXPECT_EQ(ReadWholeFile(path), "bbb");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(WriteFileAtomically, ASaveCutShortLeavesThePreviousFileIntact) {
    TempFolder folder;
    const auto path = folder.Path() / "save";
    WriteFileAtomically(path, Bytes(9000, 'o'));
    const auto next = Bytes(9000, 'n');
    {
        // Dies once half of the new bytes are out, as a crash or a full disk would.
        ScopedWriteFault fault([&](std::size_t written) {
            if (written >= next.size() / 2)
                throw std::runtime_error("disk full");
        });
        EXPECT_THROW(WriteFileAtomically(path, next), std::runtime_error);
    }
    EXPECT_EQ(ReadWholeFile(path), std::string(9000, 'o'));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    WriteFileAtomically(path, next);
    EXPECT_EQ(ReadWholeFile(path), std::string(9000, 'n'));
}

TEST(WriteFileAtomically, FileSystemErrorsAreReported) {
    TempFolder folder;
    EXPECT_THROW(WriteFileAtomically(folder.Path() / "missing" / "save", Bytes(1, 'x')),
                 SaveFileError);
    EXPECT_THROW(ReadWholeFile(folder.Path() / "nothing"), SaveFileError);
}

}  // namespace
}  // namespace Veltro::SaveSystem
