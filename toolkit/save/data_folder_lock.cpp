#include "toolkit/save/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace Veltro::SaveSystem {
namespace {

// The process id a holder wrote into the lock file, or nothing when it cannot be read.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof(text) - 1, 0);
    if (n <= 0)
        return {};
    std::string id(text, static_cast<std::size_t>(n));
    while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
        id.pop_back();
    return id;
}

// Why the opened lock file may not be used, or nothing. The holder's id is written into it, so it
// must be a file of the folder's own: a hard link would have that write land in the file it
// shares, which may be anything of the player's.
std::string Refusal(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return std::strerror(errno);
    if (!S_ISREG(info.st_mode))
        return "the lock file is not a regular file; it was left alone";
    if (info.st_nlink > 1)
        return "the lock file is a hard link shared with another file; it was left alone";
    return {};
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder, const std::string& lockName)
    : lockFile_(folder / lockName) {
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    fd_ = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    writable_ = fd_ >= 0;
    if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A folder the game may not write to: a lock file already there still locks.
        fd_ = ::open(lockFile_.c_str(), O_RDONLY | kFlags);
    }
    if (fd_ < 0) {
        reason_ = std::strerror(errno);
        return;
    }
    if (const std::string refused = Refusal(fd_); !refused.empty()) {
        reason_ = refused;
        ::close(fd_);
        fd_ = -1;
        writable_ = false;
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            status_ = Status::BUSY;
            const std::string holder = HolderOf(fd_);
            reason_ = holder.empty() ? "another process holds it" : "process " + holder;
        } else {
            reason_ = std::strerror(error);
        }
        ::close(fd_);
        fd_ = -1;
        return;
    }
    status_ = Status::HELD;
    if (writable_) {
        const std::string id = std::to_string(::getpid()) + "\n";
        // The id is a courtesy for the message of a second process; the lock holds without it.
        if (::ftruncate(fd_, 0) == 0) {
            const ssize_t written = ::pwrite(fd_, id.data(), id.size(), 0);
            (void)written;
        }
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

}  // namespace Veltro::SaveSystem
