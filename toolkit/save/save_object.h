#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "toolkit/save/atomic_file.h"
#include "toolkit/save/nrbf_record.h"

/// Small records kept in files of their own, one per key, in the persistent data folder. The key
/// is appended to "<data folder>/saves" with no separator: "Levels" is the file "savesLevels"
/// beside an empty "saves" folder, the layout that existing installs already have on disk.
class SaveObject {
public:
    static constexpr std::string_view SAVE_PATH = "/saves";

    /// Writes `data` as the only record of the key's file. The old file is replaced atomically, so
    /// a save cut short leaves the previous one readable. Throws SaveFileError on failure.
    template <class T>
    static void Save(const T& data, const std::string& key) {
        const std::vector<std::byte> bytes = Veltro::SaveSystem::Nrbf::Encode(data);
        std::error_code error;
        std::filesystem::create_directories(FolderPath(), error);
        if (error) {
            throw Veltro::SaveSystem::SaveFileError("cannot create " + FolderPath() + ": " +
                                                    error.message());
        }
        Veltro::SaveSystem::WriteFileAtomically(FilePath(key), bytes);
    }

    /// The key's record, or the empty record (and an information line in the log) when the file
    /// does not exist. A damaged file or one holding another record type throws.
    template <class T>
    static T Load(const std::string& key) {
        const std::filesystem::path path = FilePath(key);
        if (!std::filesystem::exists(path)) {
            Engine::Log::Info("File not found " + key);
            return T{};
        }
        const std::string bytes = Veltro::SaveSystem::ReadWholeFile(path);
        return Veltro::SaveSystem::Nrbf::Decode<T>(std::as_bytes(std::span(bytes)));
    }

    static bool SaveExists(const std::string& key) {
        return std::filesystem::exists(FilePath(key));
    }

    static std::string FolderPath() {
        return Engine::Paths::PersistentDataPath() + std::string(SAVE_PATH);
    }
    static std::string FilePath(const std::string& key) { return FolderPath() + key; }
};
