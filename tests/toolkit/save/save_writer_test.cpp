/*
 * Checks that save files are written in the background: callers hand bytes to SaveFiles and go on,
 * while the writer brings them to disk. The fixture pairs a live writer with a disk whose flushes
 * block until Open, so a test can hold one write midway and look at the states queued behind it.
 * Open must come before anything that waits for held writes, such as Drain or ending the writer,
 * or that wait would not end. SaveFiles keeps state for the whole process, so it is reset before
 * and after each test.
 */
#include "toolkit/save/save_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "engine/platform/log.h"
#include "support/temp_folder.h"
#include "toolkit/save/atomic_file.h"
#include "toolkit/save/save_files.h"

namespace Veltro::SaveSystem {
namespace {

namespace fs = std::filesystem;

std::span<const std::byte> Bytes(const std::string& text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

// A disk whose flushes wait until it is opened, as a slow card makes them wait; it counts them.
class HeldDisk {
public:
    HeldDisk() : sync_([this](int fd) { return Flush(fd); }) {}

    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Returns once a flush has begun, even if it has finished since, because the count never goes
    // down.
    void WaitForAFlush() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return flushes_ > 0; });
    }
    int Flushes() {
        std::lock_guard lock(mutex_);
        return flushes_;
    }

private:
    // Counts the flush and wakes WaitForAFlush before it blocks. Waiting releases the mutex, so
    // Open and Flushes can still be called from the test's thread.
    int Flush(int fd) {
        std::unique_lock lock(mutex_);
        ++flushes_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        return ::fsync(fd);
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int flushes_ = 0;
    // Declared last, so the mutex, the condition and the counters exist before Flush can be
    // called, and the hook is gone before they are destroyed.
    ScopedSync sync_;
};

class SaveWriterTest : public ::testing::Test {
protected:
    void SetUp() override { SaveFiles::Reset(); }
    // Opened even after a failed assertion, so that the writer's last write can land.
    void TearDown() override {
        disk.Open();
        // Ends the writer while the folder and the disk still exist, and before the shared state
        // is reset.
        writer.reset();
        SaveFiles::Reset();
    }
    std::string Path(const std::string& name) const { return (folder.Path() / name).string(); }

    TempFolder folder;
    HeldDisk disk;
    // Optional so that a test can end the writer early and see what has landed.
    std::optional<SaveWriter> writer{std::in_place};
};

TEST_F(SaveWriterTest, TheNewestStateOfAFileWinsAndTheCallerNeverWaitsForTheDisk) {
    const std::string a = Path("a"), b = Path("b");
    EXPECT_EQ(SaveWriter::Active(), &*writer);
    EXPECT_TRUE(SaveFiles::Write(a, Bytes("a1")));
    // Without this wait, a2 could replace a1 before the writer took it, and the number of flushes
    // would vary.
    disk.WaitForAFlush();
    // The first write is held on the disk; the ones after it are handed over all the same.
    EXPECT_TRUE(SaveFiles::Write(a, Bytes("a2")));
    EXPECT_TRUE(SaveFiles::Write(b, Bytes("b1")));
    EXPECT_TRUE(SaveFiles::Write(a, Bytes("a3")));
    EXPECT_EQ(SaveFiles::Read(a), "a3") << "a read sees the newest state before it lands";
    EXPECT_EQ(SaveFiles::Read(b), "b1");
    EXPECT_FALSE(fs::exists(b));
    disk.Open();
    writer->Drain();
    EXPECT_EQ(FileText(a), "a3");
    EXPECT_EQ(FileText(b), "b1");
    // Four states were handed over: a1, a2, b1 and a3. Only a1, b1 and a3 are flushed.
    EXPECT_EQ(disk.Flushes(), 3) << "a2 was replaced by a3 before its turn";
    EXPECT_TRUE(SaveFiles::ProgressKept());
}

TEST_F(SaveWriterTest, AFailedWriteKeepsThePreviousFileAndIsReportedAtTheEnd) {
    const std::string path = Path("save");
    disk.Open();
    SaveFiles::Write(path, Bytes("old"));
    writer->Drain();
    Engine::LogCapture log;
    {
        // Stands in for the held disk within this block and fails each flush as a full disk would.
        ScopedSync full([](int) {
            errno = ENOSPC;
            return -1;
        });
        EXPECT_TRUE(SaveFiles::Write(path, Bytes("new"))) << "the caller only hands it over";
        // No Drain is called here, so the test relies on this call to wait for the pending write.
        // It must stay inside the block, where the flush still fails.
        EXPECT_FALSE(SaveFiles::ProgressKept());
    }
    EXPECT_NE(SaveFiles::LostProgress().find(path + ": cannot flush"), std::string::npos)
        << SaveFiles::LostProgress();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No space left on device"));
    EXPECT_EQ(FileText(path), "old");
    EXPECT_EQ(SaveFiles::Read(path), "old") << "what landed is what is read";
    SaveFiles::Write(path, Bytes("newer"));
    EXPECT_TRUE(SaveFiles::ProgressKept()) << "a later write that lands keeps the progress";
    EXPECT_EQ(FileText(path), "newer");
}

TEST_F(SaveWriterTest, ADamagedFileIsKeptAsideOnTheWriterBeforeItIsReplaced) {
    const std::string path = Path("save");
    // The temporary stream closes at the end of the statement, so the junk is in the file before
    // it is marked.
    std::ofstream(path, std::ios::binary) << "junk";
    Engine::LogCapture log;
    SaveFiles::MarkDamaged(path, "not a save");
    SaveFiles::Write(path, Bytes("good"));
    disk.Open();
    writer->Drain();
    EXPECT_EQ(FileText(path + ".damaged"), "junk");
    EXPECT_EQ(FileText(path), "good");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "the old file is kept as " + path));
}

TEST_F(SaveWriterTest, TheWriterEndsOnlyOnceEveryWriteHasLanded) {
    for (int i = 0; i < 20; ++i)
        SaveFiles::Write(Path("file" + std::to_string(i)), Bytes("saved " + std::to_string(i)));
    disk.Open();
    // There is no Drain before this, so the files checked below are complete only if ending the
    // writer finishes its queue.
    writer.reset();
    EXPECT_EQ(SaveWriter::Active(), nullptr) << "saves are written where they are made again";
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(FileText(Path("file" + std::to_string(i))), "saved " + std::to_string(i));
}

}  // namespace
}  // namespace Veltro::SaveSystem
