#include "toolkit/save/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
