#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>

namespace Veltro::SaveSystem {

/// A file-system failure while reading or saving; a failed save leaves the previous file in place.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Replaces `path` with `bytes` so that a reader sees either the old file or the new one, never a
/// part of either: the bytes go to a temporary file in the same folder, are flushed to the disk,
/// and the temporary file is renamed over `path`. Throws SaveFileError on any failure.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes);

/// Reads a whole file. Throws SaveFileError when it cannot be opened or read.
std::string ReadWholeFile(const std::filesystem::path& path);

/// Test seam standing in for a crash or a full disk: while installed, each write call passes the
/// number of bytes written so far and may throw to cut the save short.
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(std::function<void(std::size_t writtenSoFar)> fault);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

}  // namespace Veltro::SaveSystem
