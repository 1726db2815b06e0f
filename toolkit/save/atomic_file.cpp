#include "toolkit/save/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

namespace Veltro::SaveSystem {
namespace {

std::function<void(std::size_t)>& WriteFault() {
    static std::function<void(std::size_t)> fault;
    return fault;
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path) {
    throw SaveFileError(what + " " + path.string() + ": " + std::strerror(errno));
}

// Owns a POSIX descriptor so that every early exit closes it.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

void WriteAll(int fd, std::span<const std::byte> bytes, const std::filesystem::path& path) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        if (WriteFault()) {
            WriteFault()(written);
        }
        // Small chunks give the fault seam more than one chance to strike.
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - written, 4096);
        const ssize_t n = ::write(fd, bytes.data() + written, chunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot write", path);
        }
        written += static_cast<std::size_t>(n);
    }
}

// Makes the rename itself durable; a failure here is not worth losing the save over.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes) {
    const std::filesystem::path temp = path.string() + ".tmp";
    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        Fail("cannot create", temp);
    }
    try {
        WriteAll(fd.Get(), bytes, temp);
        if (::fsync(fd.Get()) != 0) {
            Fail("cannot flush", temp);
        }
        if (::close(fd.Release()) != 0) {
            Fail("cannot close", temp);
        }
        if (::rename(temp.c_str(), path.c_str()) != 0) {
            Fail("cannot replace", path);
        }
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw;
    }
    SyncFolder(path.parent_path());
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw SaveFileError("cannot open " + path.string());
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        throw SaveFileError("cannot read " + path.string());
    }
    return std::move(out).str();
}

ScopedWriteFault::ScopedWriteFault(std::function<void(std::size_t)> fault) {
    WriteFault() = std::move(fault);
}

ScopedWriteFault::~ScopedWriteFault() {
    WriteFault() = nullptr;
}

}  // namespace Veltro::SaveSystem
