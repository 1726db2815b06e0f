#pragma once

#include <filesystem>
#include <string>

namespace Veltro::SaveSystem {

/// One game per data folder: an advisory lock (flock) on a lock file in the folder, held for the
/// life of the object and released by the system when the process ends, however it ends.
class DataFolderLock {
public:
    enum class Status {
        /// This process holds the folder; its saves may be written.
        HELD,
        /// Another process holds it; this one must not touch the folder.
        BUSY,
        /// No lock could be made (a read-only folder, a link, hard or symbolic, or something
        /// other than a file in the lock file's place ...).
        UNAVAILABLE,
    };

    /// Tries once, without waiting, to lock `folder` through the file `lockName` in it. The lock
    /// file is made when missing and never truncated or followed, and one that shares its data
    /// with another name (a hard link) is refused untouched; once held, it holds the holder's
    /// process id as text.
    DataFolderLock(const std::filesystem::path& folder, const std::string& lockName);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Status GetStatus() const { return status_; }
    /// Why the lock is not held: the holder's process id when known, or the system's error.
    const std::string& Reason() const { return reason_; }
    const std::filesystem::path& LockFile() const { return lockFile_; }
    /// False when the lock is held through a lock file this process may not write: the folder
    /// is read-only to it, and its saves could not land either.
    bool Writable() const { return writable_; }

private:
    std::filesystem::path lockFile_;
    Status status_ = Status::UNAVAILABLE;
    std::string reason_;
    int fd_ = -1;
    bool writable_ = false;
};

}  // namespace Veltro::SaveSystem
