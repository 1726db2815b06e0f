#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/save/nrbf/error.h"

namespace Veltro::SaveSystem {

/// The largest save file that is read. Every save of the game is a few kilobytes; anything
/// bigger is refused as damaged before a byte of it is read.
inline constexpr std::uintmax_t kMaxSaveFileBytes = 4u << 20;

/// A file-system failure while reading or saving; a failed save leaves the previous file in place.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A save file that exists but cannot be read: no permission, a folder in its place, a read
/// error. Its contents are unknown, so nothing may replace it.
class UnreadableFileError : public SaveFileError {
public:
    using SaveFileError::SaveFileError;
    UnreadableFileError(const std::string& what, bool repeated)
        : SaveFileError(what), repeated_(repeated) {}
    /// True when this run already met the file unreadable: it has been reported before.
    bool Repeated() const { return repeated_; }

private:
    bool repeated_ = false;
};

/// A save file that is there and readable but cannot be a save (too large). Handled like a
/// stream that does not decode.
class OversizedFileError : public Nrbf::FormatError {
public:
    using Nrbf::FormatError::FormatError;
};

/// Replaces `path` with `bytes` so that a reader sees either the old file or the new one, never a
/// part of either: the bytes go to a new temporary file in the same folder (a unique name made
/// with O_CREAT|O_EXCL|O_NOFOLLOW, so no planted file or link is ever written through), are
/// flushed to the disk, and the temporary file is renamed over `path`. A link at `path` itself is
/// replaced, not followed. Throws SaveFileError on any failure, leaving no temporary behind.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes);

/// Reads a whole file. Throws SaveFileError when it cannot be opened or read.
std::string ReadWholeFile(const std::filesystem::path& path);

/// Reads a whole save file of at most `limit` bytes: none when nothing is at `path`. Throws
/// UnreadableFileError when something is there that cannot be read as a file, and
/// OversizedFileError when it is larger than `limit` (checked before reading). The path is taken
/// as a plain string: a save is read often, and a std::filesystem::path splits it into parts.
std::optional<std::string> ReadSaveFile(const std::string& path,
                                        std::uintmax_t limit = kMaxSaveFileBytes);

/// Renames `path` to a copy name of its own that no earlier copy holds: `path` + `suffix`, then
/// the same with ".2", ".3" ... up to `keep` copies; once all are taken, the oldest copy is the
/// one replaced. Returns the name it was given. Throws SaveFileError when it cannot.
std::string KeepCopy(const std::filesystem::path& path, const std::string& suffix, int keep);

/// True for a name WriteFileAtomically gives its temporary files: "<name>.tmp-" and eight
/// letters or digits.
bool IsTemporaryName(const std::string& name);

/// Removes the temporaries that runs cut short left in `folder` for the files named in `ownFiles`
/// (the files the caller writes there): "<file>.tmp-" and eight letters or digits, and the fixed
/// "<file>.tmp" of earlier versions. Nothing else is touched, since the folder may be shared with
/// other programs. Links are removed, never followed; folders are left. Returns how many were
/// removed; failures are skipped.
int RemoveStaleTemporaries(const std::filesystem::path& folder,
                           const std::vector<std::string>& ownFiles);

/// Test seam standing in for a crash or a full disk: while installed, each write call passes the
/// number of bytes written so far and may throw to cut the save short.
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(std::function<void(std::size_t writtenSoFar)> fault);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

/// Test seam standing in for a file the process may not open (a file of mode 000 as seen by an
/// ordinary user): while installed, opening a path for reading asks `fault`, and a non-zero
/// errno it returns is the open's failure.
class ScopedOpenFault {
public:
    explicit ScopedOpenFault(std::function<int(const std::filesystem::path&)> fault);
    ~ScopedOpenFault();
    ScopedOpenFault(const ScopedOpenFault&) = delete;
    ScopedOpenFault& operator=(const ScopedOpenFault&) = delete;
};

/// Test seam for the flush of a temporary file to the disk: while installed, `sync` is called in
/// place of fsync with the temporary's descriptor, and returns as fsync does (-1 with errno set
/// for a disk that cannot flush).
class ScopedSync {
public:
    explicit ScopedSync(std::function<int(int fd)> sync);
    ~ScopedSync();
    ScopedSync(const ScopedSync&) = delete;
    ScopedSync& operator=(const ScopedSync&) = delete;
};

/// Test seam that fixes the letters of every temporary name, so that a test can plant something
/// at the name a save is about to take.
class ScopedTemporaryName {
public:
    explicit ScopedTemporaryName(std::string letters);
    ~ScopedTemporaryName();
    ScopedTemporaryName(const ScopedTemporaryName&) = delete;
    ScopedTemporaryName& operator=(const ScopedTemporaryName&) = delete;
};

}  // namespace Veltro::SaveSystem
