#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/log.h"

namespace Veltro::SaveSystem {

/// How one run treats the player's save files, so that no progress is ever replaced unseen:
/// - a file that is there but cannot be read is left as it is for the rest of the run;
/// - a file that could be read but not used (damaged, too large, of another record) is moved
///   aside as "<file>.damaged" before its first fresh save; one of another version, or one whose
///   record the caller had to mend, is moved aside the same way under a name that says so;
/// - no copy replaces an earlier one: a second is "<file>.damaged.2" and so on, up to
///   KEPT_COPIES of each kind, after which the oldest makes room;
/// - while writes are off (no lock on the data folder) nothing is written at all.
/// It also keeps whether the last save of every file it was asked to write went through, which
/// is what the run reports at its end. Main thread only; a file's newest bytes are read from the
/// Active SaveWriter until they land, so a save that is still being written is what is read.
class SaveFiles {
public:
    /// Appended to a save file's name for the file that was moved aside.
    static constexpr std::string_view DAMAGED_SUFFIX = ".damaged";
    /// Appended for a file whose record the caller mended on load, kept as it was.
    static constexpr std::string_view REPAIRED_SUFFIX = ".repaired";
    /// Appended, with the file's version, for a save another version of the game wrote.
    static constexpr std::string_view VERSION_SUFFIX = ".version-";
    /// How many copies of one kind are kept beside one file.
    static constexpr int KEPT_COPIES = 10;

    /// The save file's bytes, or none when it does not exist. Throws UnreadableFileError when it
    /// is there but cannot be read (the file is then held: this run never writes over it; the
    /// error says Repeated when the file was held already, so that it is reported once), and
    /// OversizedFileError when it is too large to be a save (the file then counts as damaged).
    static std::optional<std::string> Read(const std::string& path);
    /// The caller could not use the bytes it read from `path`, for the reason `why`: the next
    /// Write moves the file aside first and logs it with that reason.
    static void MarkDamaged(const std::string& path, const std::string& why);
    /// The next Write moves `path` aside first, as `path` + `suffix` (numbered when taken), and
    /// logs at `level` the sentence "<what>; the old file is kept as <copy>". A later mark
    /// before that Write replaces this one.
    static void KeepAside(const std::string& path, const std::string& suffix,
                          Engine::LogLevel level, const std::string& what);
    /// Makes the folder `path` (and its parents) for a save to go in. Anything else standing at
    /// `path` (a file, a dangling link) is moved aside as damaged first, and logged. Throws
    /// SaveFileError when the folder cannot be made.
    static void MakeFolder(const std::string& path);  /// Whether a Write to `path` would write: not
                                                      /// while writes are off or the file is held.
    static bool Writable(const std::string& path);
    /// Replaces `path`'s contents atomically, moving a damaged file aside first (and logging
    /// it). Returns false, writing nothing, when the file is not Writable. Throws SaveFileError
    /// when the write fails; the previous file is then still in place. While a SaveWriter is
    /// Active the write is handed to it and true returned: a failure is logged there, and
    /// LostProgress reports it.
    static bool Write(const std::string& path, std::span<const std::byte> bytes);

    /// No save of this run is written; `why` is what the end of the run reports.
    static void DisableWrites(const std::string& why);
    /// True while every file this run was asked to save holds its last save.
    static bool ProgressKept();
    /// What was not kept, one short clause per file (or the reason writes were off); empty when
    /// ProgressKept. Waits for the Active SaveWriter's last write first.
    static std::string LostProgress();

    /// Forgets everything: a new run (tests). Waits for the Active SaveWriter's writes first.
    static void Reset();
};

}  // namespace Veltro::SaveSystem
