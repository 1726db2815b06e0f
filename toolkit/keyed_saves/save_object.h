#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "toolkit/save/atomic_file.h"
#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/nrbf/record.h"
#include "toolkit/save/save_files.h"

/// Small records kept in files of their own, one per key, in the persistent data folder. The key
/// is appended to "<data folder>/saves" with no separator: "Levels" is the file "savesLevels"
/// beside an empty "saves" folder, the layout that existing installs already have on disk.
/// A file that cannot be read is never written over in the same run, and one that does not hold
/// a usable record is kept as "<file>.damaged" before it is replaced (see SaveFiles).
class SaveObject {
public:
    static constexpr std::string_view SAVE_PATH = "/saves";

    /// Writes `data` as the only record of the key's file. The old file is replaced atomically, so
    /// a save cut short leaves the previous one readable. Writes nothing while the file is held
    /// or writes are off. Throws SaveFileError on failure.
    template <class T>
    static void Save(const T& data, const std::string& key) {
        const std::vector<std::byte> bytes = Veltro::SaveSystem::Nrbf::Encode(data);
        const std::string path = FilePath(key);
        if (Veltro::SaveSystem::SaveFiles::Writable(path)) {
            std::error_code error;
            std::filesystem::create_directories(FolderPath(), error);
            if (error) {
                throw Veltro::SaveSystem::SaveFileError("cannot create " + FolderPath() + ": " +
                                                        error.message());
            }
        }
        Veltro::SaveSystem::SaveFiles::Write(path, bytes);
    }

    /// The key's record, or none (and an information line in the log) when the file does not
    /// exist. A damaged file, one too large to be a save or one holding another record type
    /// throws Nrbf::FormatError; a file that is there but cannot be read throws
    /// UnreadableFileError.
    template <class T>
    static std::optional<T> TryLoad(const std::string& key) {
        const std::string path = FilePath(key);
        const std::optional<std::string> bytes = Veltro::SaveSystem::SaveFiles::Read(path);
        if (!bytes) {
            Engine::Log::Info("no save yet under \"" + key + "\": a new game starts");
            return std::nullopt;
        }
        try {
            return Veltro::SaveSystem::Nrbf::Decode<T>(std::as_bytes(std::span(*bytes)));
        } catch (const Veltro::SaveSystem::Nrbf::FormatError& error) {
            Veltro::SaveSystem::SaveFiles::MarkDamaged(path, error.what());
            throw;
        }
    }

    /// TryLoad, with the empty record for a missing file.
    template <class T>
    static T Load(const std::string& key) {
        return TryLoad<T>(key).value_or(T{});
    }

    /// The caller cannot use the record it loaded from the key's file (for the reason `why`):
    /// the file is kept aside before it is next saved.
    static void MarkDamaged(const std::string& key, const std::string& why) {
        Veltro::SaveSystem::SaveFiles::MarkDamaged(FilePath(key), why);
    }

    static bool SaveExists(const std::string& key) {
        return std::filesystem::exists(FilePath(key));
    }

    static std::string FolderPath() {
        return Engine::Paths::PersistentDataPath() + std::string(SAVE_PATH);
    }
    static std::string FilePath(const std::string& key) {
        // Built in one allocation: the stats are loaded often, and each load builds the path.
        const std::string& data = Engine::Paths::PersistentDataPath();
        std::string path;
        path.reserve(data.size() + SAVE_PATH.size() + key.size());
        path.append(data).append(SAVE_PATH).append(key);
        return path;
    }
};
