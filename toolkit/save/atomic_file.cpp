#include "toolkit/save/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/storage.h"

namespace Veltro::SaveSystem {
namespace {

// CreateTemporary builds names from these values and IsTemporaryName tests against them, so after
// a change here leftovers with the old form are no longer recognised.
constexpr const char* kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryLetters = 8;
constexpr int kNameAttempts = 32;

// What a temporary adds to its file's name: the mark and the letters.
constexpr std::size_t TemporaryNameTail() {
    return std::char_traits<char>::length(kTemporaryMark) + kTemporaryLetters;
}

std::function<void(std::size_t)>& WriteFault() {
    static std::function<void(std::size_t)> fault;
    return fault;
}

std::function<int(const std::filesystem::path&)>& OpenFault() {
    static std::function<int(const std::filesystem::path&)> fault;
    return fault;
}

std::function<int(int)>& SyncCall() {
    static std::function<int(int)> sync;
    return sync;
}

std::optional<std::string>& FixedTemporaryLetters() {
    static std::optional<std::string> letters;
    return letters;
}

// Reads errno, so it must follow the failed call before anything else can change it.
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
    // Leaves -1 behind, which the destructor skips, so the caller can close the descriptor without
    // it being closed twice.
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Counts what each write really took, since a write may accept less than it was given. When all
// are taken in full, 10000 bytes go out as 4096, 4096 and 1808, and the fault sees 0, 4096 and
// 8192. Empty input writes nothing and never asks the fault.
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
            // A signal interrupted the call before any byte was taken, so the same chunk is tried
            // again.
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
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The bytes must be on the disk before the rename makes them the save: otherwise a crash soon
// after could leave an empty file where the previous save was.
void Flush(int fd, const std::filesystem::path& temp) {
    if ((SyncCall() ? SyncCall()(fd) : ::fsync(fd)) != 0) {
        Fail("cannot flush", temp);
    }
}

std::string RandomLetters() {
    if (FixedTemporaryLetters())
        return *FixedTemporaryLetters();
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Seeded once per thread from the device, the clock and the process id, so that two
    // processes (or two runs) do not walk the same names; one per thread, since saves are
    // written on a writer thread while the main thread may write too.
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        const auto now =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        std::seed_seq seed{static_cast<std::uint64_t>(device()), now,
                           static_cast<std::uint64_t>(::getpid())};
        return std::mt19937_64(seed);
    }();
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kAlphabet) - 2);
    std::string letters(kTemporaryLetters, 'a');
    for (char& letter : letters)
        letter = kAlphabet[pick(generator)];
    return letters;
}

// A new, empty file beside `path` that nobody else has opened: O_EXCL refuses any name already
// taken, a link included, so a planted link is never followed.
std::pair<int, std::filesystem::path> CreateTemporary(const std::filesystem::path& path) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // The mark is added to the full path, which keeps the file in the target's folder: rename
        // cannot move a file across file systems.
        std::filesystem::path temp = path.string() + kTemporaryMark + RandomLetters();
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            return {fd, std::move(temp)};
        }
        // Only a taken name is worth another try with new letters; any other error ends the save.
        if (errno != EEXIST) {
            Fail("cannot create", temp);
        }
    }
    // Fail takes its reason from errno, so the reason is put there first.
    errno = EEXIST;
    Fail("cannot find a free temporary name for", path);
}

// The copy names of `path` in the order they are taken: "<path><suffix>", then ".2", ".3" ...
std::filesystem::path CopyName(const std::filesystem::path& path, const std::string& suffix,
                               int number) {
    const std::string first = path.string() + suffix;
    return number == 1 ? first : first + "." + std::to_string(number);
}

// The first copy name nothing holds; when all `keep` are taken, the one holding the oldest file,
// so that the copies stay bounded and the newest ones are kept.
std::filesystem::path FreeCopyName(const std::filesystem::path& path, const std::string& suffix,
                                   int keep) {
    namespace fs = std::filesystem;
    std::optional<std::pair<fs::file_time_type, fs::path>> oldest;
    for (int number = 1; number <= std::max(keep, 1); ++number) {
        const fs::path name = CopyName(path, suffix, number);
        std::error_code error;
        if (!fs::exists(fs::symlink_status(name, error)))
            return name;
        const fs::file_time_type written = fs::last_write_time(name, error);
        if (!oldest || written < oldest->first)
            oldest.emplace(written, name);
    }
    return oldest->second;
}

// The temporaries of the one file `own` in `folder`: its unique ones, and the fixed "<own>.tmp" of
// earlier versions. Folders are never taken; links are, as links.
std::vector<std::filesystem::path> TemporariesOf(const std::filesystem::path& folder,
                                                 const std::string& own) {
    namespace fs = std::filesystem;
    std::vector<fs::path> found;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error)
        return found;
    const std::string legacy = own + ".tmp";
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        const bool temporary = name == legacy || (name.starts_with(own) && IsTemporaryName(name) &&
                                                  name.size() == own.size() + TemporaryNameTail());
        if (temporary && entry.symlink_status(error).type() != fs::file_type::directory)
            found.push_back(entry.path());
    }
    return found;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes) {
    auto [raw, temp] = CreateTemporary(path);
    Descriptor fd(raw);
    try {
        WriteAll(fd.Get(), bytes, temp);
        Flush(fd.Get(), temp);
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
    // Only a whole new file is passed on: a failed save leaves the stored copy as it was.
    Engine::Storage::Changed();
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw SaveFileError("cannot open " + path.string());
    }
    std::ostringstream out;
    // An empty file sets failbit on `out`, as no character is inserted; `out` is not tested, and
    // the result is an empty string.
    out << in.rdbuf();
    if (in.bad()) {
        throw SaveFileError("cannot read " + path.string());
    }
    return std::move(out).str();
}

std::optional<std::string> ReadSaveFile(const std::string& path, std::uintmax_t limit) {
    const int injected = OpenFault() ? OpenFault()(path) : 0;
    // Non-blocking, so that a pipe in the file's place cannot hold the game.
    const int raw = injected != 0 ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (raw < 0) {
        const int error = injected != 0 ? injected : errno;
        // ENOTDIR means that something above the file is not a folder, so no save can be there
        // either. Other errors must throw, or an unreadable save would pass for a missing one.
        if (error == ENOENT || error == ENOTDIR) {
            return std::nullopt;
        }
        throw UnreadableFileError("cannot open " + path + ": " + std::strerror(error));
    }
    Descriptor fd(raw);
    struct stat info {};
    // Examines the open descriptor, not the path, so the checks and the reads concern the same
    // file even if another is renamed over it meanwhile.
    if (::fstat(fd.Get(), &info) != 0) {
        throw UnreadableFileError("cannot examine " + path + ": " + std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        throw UnreadableFileError(path + " is a folder, not a save file");
    }
    if (!S_ISREG(info.st_mode)) {
        throw UnreadableFileError(path + " is not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        throw OversizedFileError(path + " holds " + std::to_string(info.st_size) +
                                 " bytes, more than the " + std::to_string(limit) +
                                 " a save file may have");
    }
    // One byte more than the file holds, so that the read finding its end needs no larger buffer.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    // For a file of 100 bytes the buffer has 101: one read can return 100, and the next has room
    // for one byte, returns 0 and ends the loop.
    std::size_t read = 0;
    for (;;) {
        if (read == bytes.size()) {
            // The file may have grown since: read on, up to the limit.
            if (bytes.size() > limit) {
                throw OversizedFileError(path + " grew past the " + std::to_string(limit) +
                                         " bytes a save file may have");
            }
            bytes.resize(std::max<std::size_t>(bytes.size() * 2, 4096));
        }
        const ssize_t n = ::read(fd.Get(), bytes.data() + read, bytes.size() - read);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw UnreadableFileError("cannot read " + path + ": " + std::strerror(errno));
        }
        if (n == 0) {
            break;
        }
        read += static_cast<std::size_t>(n);
    }
    // Doubling can take the buffer past the limit. With a limit of 5000, a file growing to 6000
    // bytes fits in a buffer of 8192 without filling it, so the check inside the loop is not
    // reached again.
    if (read > limit) {
        throw OversizedFileError(path + " grew past the " + std::to_string(limit) +
                                 " bytes a save file may have");
    }
    // Cuts the unused zero bytes off the end, also when the file shrank after fstat.
    bytes.resize(read);
    return bytes;
}

std::string KeepCopy(const std::filesystem::path& path, const std::string& suffix, int keep) {
    const std::filesystem::path copy = FreeCopyName(path, suffix, keep);
    if (::rename(path.c_str(), copy.c_str()) != 0) {
        Fail("cannot move aside", path);
    }
    SyncFolder(path.parent_path());
    Engine::Storage::Changed();
    return copy.string();
}

bool IsTemporaryName(const std::string& name) {
    // The last mark counts, as the part before it may contain one too. In "save.tmp-abcd1234" the
    // mark is at 4 and the letters start at 9, leaving 17 - 9 = 8.
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0)
        return false;
    const std::size_t start = mark + std::strlen(kTemporaryMark);
    if (name.size() - start != kTemporaryLetters)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(start), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

int RemoveStaleTemporaries(const std::filesystem::path& folder,
                           const std::vector<std::string>& ownFiles) {
    namespace fs = std::filesystem;
    std::vector<fs::path> stale;
    for (const std::string& own : ownFiles) {
        for (const fs::path& found : TemporariesOf(folder, own))
            stale.push_back(found);
    }
    int removed = 0;
    for (const fs::path& path : stale) {
        if (::unlink(path.c_str()) == 0)
            ++removed;
    }
    return removed;
}

// There is one slot, so these do not nest: a second object replaces the first fault, and
// destroying either clears the slot.
ScopedWriteFault::ScopedWriteFault(std::function<void(std::size_t)> fault) {
    WriteFault() = std::move(fault);
}

ScopedWriteFault::~ScopedWriteFault() {
    WriteFault() = nullptr;
}

// Also a single slot. ReadSaveFile consults it; ReadWholeFile does not.
ScopedOpenFault::ScopedOpenFault(std::function<int(const std::filesystem::path&)> fault) {
    OpenFault() = std::move(fault);
}

ScopedOpenFault::~ScopedOpenFault() {
    OpenFault() = nullptr;
}

ScopedSync::ScopedSync(std::function<int(int fd)> sync) {
    SyncCall() = std::move(sync);
}

ScopedSync::~ScopedSync() {
    SyncCall() = nullptr;
}

ScopedTemporaryName::ScopedTemporaryName(std::string letters) {
    FixedTemporaryLetters() = std::move(letters);
}

ScopedTemporaryName::~ScopedTemporaryName() {
    FixedTemporaryLetters().reset();
}

}  // namespace Veltro::SaveSystem
