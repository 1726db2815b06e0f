/*
 * Keeps one entity's state as an entry in a dictionary file that other entities share. A save
 * reads the whole file into entries, replaces or appends its own, then encodes them all and passes
 * the bytes to SaveFiles, which decides whether they are written. A load takes the same reading
 * path but hands the entity only its own entry. A format error marks the file damaged in LoadFile;
 * Load then logs it, while a save goes on from an empty dictionary.
 */
#include "toolkit/save/save_system.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/scene_object.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "toolkit/save/atomic_file.h"
#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/nrbf/reader.h"
#include "toolkit/save/nrbf/writer.h"
#include "toolkit/save/save_files.h"

namespace Veltro::SaveSystem {

namespace {

std::span<const std::byte> Bytes(const std::string& text) {
    // The span borrows `text`, so the string must outlive it.
    return std::as_bytes(std::span(text.data(), text.size()));
}

Nrbf::DictionaryEntries ParseFile(const std::string& bytes) {
    return Nrbf::ReadDictionary(Nrbf::ReadStream(Bytes(bytes)));
}

}  // namespace

void SaveSystem::OnCreate() {
    Instance = Engine::Ref<SaveSystem>(*this);
    Engine::ProcessState::Register("Veltro.SaveSystem.SaveSystem.Instance",
                                   [] { Instance.Reset(); });
}

std::string SaveSystem::SavePath() {
    return Engine::Paths::PersistentDataPath() + std::string(SAVE_FILE);
}

bool SaveSystem::TrySave(std::string_view who, std::string_view what) {
    try {
        Save();
        return true;
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string(who) + ": " + std::string(what) +
                           " not saved: " + error.what());
        return false;
    }
}

void SaveSystem::Save() {
    onSave.Invoke();
    // A file that could not be read keeps whatever it holds; SaveFiles notes the save as lost.
    if (!SaveFiles::Writable(SavePath())) {
        // Write refuses on the same two conditions as Writable and returns before using the bytes,
        // so this empty span cannot empty the file.
        SaveFiles::Write(SavePath(), {});
        return;
    }
    Nrbf::DictionaryEntries entries = LoadFileForSave();
    CaptureState(entries);
    SaveFile(Nrbf::MakeDictionary(entries));
}

void SaveSystem::Load() {
    onLoad.Invoke();
    try {
        // A missing file gives no entries and leaves the entity as it is. The catch also covers
        // the entity's own RestoreState, which may fail partway.
        RestoreState(LoadFile());
    } catch (const Nrbf::FormatError& error) {
        Engine::Log::Error("SaveSystem: nothing more was loaded from " + SavePath() + ": " +
                           error.what());
    }
}

void SaveSystem::SaveFile(const Nrbf::Value& state) {
    // Encoding comes first, so a graph WriteStream rejects throws before the disk is touched.
    const std::vector<std::byte> bytes = Nrbf::WriteStream(state);
    std::error_code error;
    std::filesystem::create_directories(Engine::Paths::PersistentDataPath(), error);
    SaveFiles::Write(SavePath(), bytes);
}

Nrbf::DictionaryEntries SaveSystem::LoadFile() {
    const std::string path = SavePath();
    try {
        const std::optional<std::string> bytes = SaveFiles::Read(path);
        return bytes ? ParseFile(*bytes) : Nrbf::DictionaryEntries{};
    } catch (const Nrbf::FormatError& error) {
        // Marked before rethrowing, so even a failed Load makes the next Save move the file aside.
        SaveFiles::MarkDamaged(path, error.what());
        throw;
    }
}

Nrbf::DictionaryEntries SaveSystem::LoadFileForSave() {
    try {
        return LoadFile();
    } catch (const Nrbf::FormatError&) {
        // Marked damaged: the write that follows keeps the file aside first and logs it.
        return {};
    }
}

void SaveSystem::CaptureState(Nrbf::DictionaryEntries& entries) {
    SaveableEntity& entity = Entity();
    Nrbf::Value state = entity.CaptureState();
    // Replacing in place keeps the order: with entries A, B, C, saving B leaves A, B, C, while a
    // new D goes last.
    auto same = std::find_if(entries.begin(), entries.end(),
                             [&](const auto& entry) { return entry.first == entity.id; });
    if (same != entries.end())
        same->second = std::move(state);
    else
        entries.emplace_back(entity.id, std::move(state));
}

void SaveSystem::RestoreState(const Nrbf::DictionaryEntries& entries) {
    SaveableEntity& entity = Entity();
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const auto& entry) { return entry.first == entity.id; });
    if (found != entries.end())
        entity.RestoreState(found->second);
}

SaveableEntity& SaveSystem::Entity() const {
    // In a save this throws before SaveFile runs, so an unset entity leaves the file unchanged.
    if (!saveableEntity)
        throw Engine::MissingReferenceError("SaveSystem on \"" + Object().Name() +
                                            "\": no saveable entity is set");
    return *saveableEntity;
}

}  // namespace Veltro::SaveSystem
