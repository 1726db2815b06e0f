/*
 * Guards save files by remembering, for the length of a run, what went wrong with each path and
 * consulting that before every write. Read and MarkDamaged record trouble, Write acts on it, and
 * LostProgress reports what did not reach the disk. All of them share one session, which Reset
 * empties.
 */
#include "toolkit/save/save_files.h"

#include <map>
#include <utility>

#include "engine/core/process_state.h"
#include "engine/platform/log.h"
#include "toolkit/save/atomic_file.h"

namespace Veltro::SaveSystem {
namespace {

// If a file is both held and damaged, held wins: Write returns before it would move anything
// aside.
struct FileState {
    /// There but unreadable at some point of this run: never written over.
    bool held = false;
    /// Read but not usable (and why): moved aside before the next write.
    std::optional<std::string> damaged;
    /// Why the last write asked for did not land; none once one did.
    std::optional<std::string> lost;
};

struct Session {
    // Keyed by the path text as given, so two spellings of one path are tracked as two files.
    std::map<std::string, FileState> files;
    std::optional<std::string> writesOff;
};

Session& Current() {
    static Session session;
    // A static initializer runs once, so the reset hook is registered on first use and not again.
    static const bool registered = [] {
        Engine::ProcessState::Register("Veltro.SaveSystem.SaveFiles", [] { SaveFiles::Reset(); });
        return true;
    }();
    (void)registered;
    return session;
}

}  // namespace

std::optional<std::string> SaveFiles::Read(const std::string& path) {
    try {
        return ReadSaveFile(path);
    } catch (const UnreadableFileError& error) {
        FileState& file = Current().files[path];
        // Tells the caller whether this path had already failed before. A later successful read
        // does not clear `held`; only Reset does.
        const bool repeated = file.held;
        file.held = true;
        throw UnreadableFileError(
            std::string(error.what()) + "; it is left as it is and this run saves nothing over it",
            repeated);
    } catch (const OversizedFileError& error) {
        Current().files[path].damaged = error.what();
        throw;
    }
}

void SaveFiles::MarkDamaged(const std::string& path, const std::string& why) {
    Current().files[path].damaged = why;
}

bool SaveFiles::Writable(const std::string& path) {
    const Session& session = Current();
    if (session.writesOff)
        return false;
    // Uses find so that asking adds no entry. A damaged file still counts as writable, since Write
    // moves it aside first.
    const auto found = session.files.find(path);
    return found == session.files.end() || !found->second.held;
}

// Returns false if writing is blocked and throws if the attempt fails; both leave the reason in
// `lost`, which the next successful write clears.
bool SaveFiles::Write(const std::string& path, std::span<const std::byte> bytes) {
    Session& session = Current();
    FileState& file = session.files[path];
    if (session.writesOff) {
        file.lost = *session.writesOff;
        return false;
    }
    if (file.held) {
        file.lost = "left as it was, since it could not be read";
        return false;
    }
    try {
        if (file.damaged) {
            std::error_code error;
            // symlink_status looks at the link itself, so a link whose target is gone still counts
            // as existing and is moved aside.
            if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
                MoveAside(path, std::string(DAMAGED_SUFFIX));
                Engine::Log::Error("Save file " + path + " could not be used (" + *file.damaged +
                                   "); it was kept as " + path + std::string(DAMAGED_SUFFIX) +
                                   " and a fresh save replaces it");
            }
            // Cleared only after the move worked. If the move throws, the next write tries it
            // again; if just the write below fails, the next one won't move the file a second
            // time.
            file.damaged.reset();
        }
        WriteFileAtomically(path, bytes);
    } catch (const SaveFileError& error) {
        file.lost = error.what();
        throw;
    }
    file.lost.reset();
    return true;
}

void SaveFiles::DisableWrites(const std::string& why) {
    // Stays in force for every path until Reset; a later call replaces the reason.
    Current().writesOff = why;
}

bool SaveFiles::ProgressKept() {
    return LostProgress().empty();
}

std::string SaveFiles::LostProgress() {
    const Session& session = Current();
    std::string text;
    auto add = [&text](const std::string& clause) { text += (text.empty() ? "" : "; ") + clause; };
    if (session.writesOff)
        add(*session.writesOff);
    for (const auto& [path, file] : session.files) {
        // With writes off, the shared reason stands alone instead of being repeated for each path.
        // Otherwise the clauses come in path order, such as "a: x; b: y".
        if (file.lost && !session.writesOff)
            add(path + ": " + *file.lost);
    }
    return text;
}

void SaveFiles::Reset() {
    Session& session = Current();
    session.files.clear();
    session.writesOff.reset();
}

}  // namespace Veltro::SaveSystem
