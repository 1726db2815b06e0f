#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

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

/// Renames `path` to `path` + `suffix`, replacing an older file of that name. Throws
/// SaveFileError when it cannot.
void MoveAside(const std::filesystem::path& path, const std::string& suffix);

/// True for a name WriteFileAtomically gives its temporary files: "<name>.tmp-" and eight
/// letters or digits.
bool IsTemporaryName(const std::string& name);

/// Removes the temporaries that runs cut short left in `folder`: names of IsTemporaryName, and
/// the fixed "<name>.tmp" an earlier version wrote beside an existing <name>. Links are removed,
/// never followed; folders are left. Returns how many were removed; failures are skipped.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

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

}  // namespace Veltro::SaveSystem
