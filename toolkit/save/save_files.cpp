#include "toolkit/save/save_files.h"

#include <filesystem>
#include <map>
#include <utility>

#include "engine/core/process_state.h"
#include "engine/platform/log.h"
#include "toolkit/save/atomic_file.h"
#include "toolkit/save/save_writer.h"

namespace Veltro::SaveSystem {
namespace {

struct Aside {
    std::string suffix;
    Engine::LogLevel level;
    std::string what;
};

struct FileState {
    /// There but unreadable at some point of this run: never written over.
    bool held = false;
    /// To be moved aside before the next write (damaged, another version, mended).
    std::optional<Aside> aside;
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

void MoveAsideNow(const std::string& path, const Aside& aside) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return;
    const std::string copy = KeepCopy(path, aside.suffix, SaveFiles::KEPT_COPIES);
    Engine::Log::Write(aside.level, aside.what + "; the old file is kept as " + copy);
}

// What the writer thread made of the writes handed to it, in the order they ended.
void TakeWriterOutcomes(Session& session) {
    SaveWriter* writer = SaveWriter::Active();
    if (writer == nullptr)
        return;
    for (SaveWriter::Outcome& outcome : writer->TakeOutcomes())
        session.files[outcome.path].lost = std::move(outcome.error);
}

// Hands the write to the writer thread, with the copy owed to the file kept aside first.
void HandOver(SaveWriter& writer, const std::string& path, FileState& file,
              std::span<const std::byte> bytes) {
    SaveWriter::Step first;
    if (file.aside)
        first = [path, aside = *std::exchange(file.aside, std::nullopt)] {
            MoveAsideNow(path, aside);
        };
    writer.Queue(path, bytes, std::move(first));
}

}  // namespace

std::optional<std::string> SaveFiles::Read(const std::string& path) {
    // Bytes still on their way to the disk are the file's newest state.
    if (SaveWriter* writer = SaveWriter::Active()) {
        if (std::optional<std::string> newest = writer->Newest(path))
            return newest;
    }
    try {
        return ReadSaveFile(path);
    } catch (const UnreadableFileError& error) {
        FileState& file = Current().files[path];
        const bool repeated = file.held;
        file.held = true;
        throw UnreadableFileError(
            std::string(error.what()) + "; it is left as it is and this run saves nothing over it",
            repeated);
    } catch (const OversizedFileError& error) {
        MarkDamaged(path, error.what());
        throw;
    }
}

void SaveFiles::MarkDamaged(const std::string& path, const std::string& why) {
    KeepAside(path, std::string(DAMAGED_SUFFIX), Engine::LogLevel::Error,
              "Save file " + path + " could not be used (" + why + ")");
}

void SaveFiles::KeepAside(const std::string& path, const std::string& suffix,
                          Engine::LogLevel level, const std::string& what) {
    Current().files[path].aside = Aside{suffix, level, what};
}

void SaveFiles::MakeFolder(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    // A link to a folder serves; a link to nothing or to a file does not.
    if (fs::exists(status) && !fs::is_directory(fs::status(path, error))) {
        const std::string copy = KeepCopy(path, std::string(DAMAGED_SUFFIX), KEPT_COPIES);
        Engine::Log::Error("The save folder " + path +
                           " was not a folder; what stood there is kept as " + copy +
                           " and a folder takes its place");
    }
    fs::create_directories(path, error);
    if (error)
        throw SaveFileError("cannot create " + path + ": " + error.message());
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
    TakeWriterOutcomes(session);
    if (SaveWriter* writer = SaveWriter::Active()) {
        HandOver(*writer, path, file, bytes);
        return true;
    }
    try {
        if (file.aside) {
            MoveAsideNow(path, *file.aside);
            file.aside.reset();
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
    if (SaveWriter* writer = SaveWriter::Active())
        writer->Drain();
    Session& session = Current();
    TakeWriterOutcomes(session);
    std::string text;
    auto add = [&text](const std::string& clause) { text += (text.empty() ? "" : "; ") + clause; };
    if (session.writesOff)
        add(*session.writesOff);
    for (const auto& [path, file] : session.files) {
        if (file.lost && !session.writesOff)
            add(path + ": " + *file.lost);
    }
    return text;
}

void SaveFiles::Reset() {
    if (SaveWriter* writer = SaveWriter::Active()) {
        // The outcomes of the writes before belong to the run before.
        writer->Drain();
        writer->TakeOutcomes();
    }
    Session& session = Current();
    session.files.clear();
    session.writesOff.reset();
}

}  // namespace Veltro::SaveSystem
