#include "toolkit/save/save_system.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/scene_object.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "toolkit/save/atomic_file.h"
#include "toolkit/save/nrbf_error.h"
#include "toolkit/save/nrbf_reader.h"
#include "toolkit/save/nrbf_writer.h"

namespace Veltro::SaveSystem {

namespace {

std::span<const std::byte> Bytes(const std::string& text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

Nrbf::DictionaryEntries ParseFile(const std::string& bytes) {
    return Nrbf::ReadDictionary(Nrbf::ReadStream(Bytes(bytes)));
}

void KeepDamagedCopy(const std::string& path, const std::string& bytes, const char* why) {
    const std::string copy = path + std::string(SaveSystem::DAMAGED_SUFFIX);
    WriteFileAtomically(copy, Bytes(bytes));
    Engine::Log::Error("SaveSystem: " + path + " could not be read (" + why + "); it was kept as " +
                       copy + " and a fresh save replaces it");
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

void SaveSystem::Save() {
    onSave.Invoke();
    Nrbf::DictionaryEntries entries = LoadFileForSave();
    CaptureState(entries);
    SaveFile(Nrbf::MakeDictionary(entries));
}

void SaveSystem::Load() {
    onLoad.Invoke();
    try {
        RestoreState(LoadFile());
    } catch (const Nrbf::FormatError& error) {
        Engine::Log::Error("SaveSystem: nothing more was loaded from " + SavePath() + ": " +
                           error.what());
    }
}

void SaveSystem::SaveFile(const Nrbf::Value& state) {
    const std::vector<std::byte> bytes = Nrbf::WriteStream(state);
    std::error_code error;
    std::filesystem::create_directories(Engine::Paths::PersistentDataPath(), error);
    WriteFileAtomically(SavePath(), bytes);
}

Nrbf::DictionaryEntries SaveSystem::LoadFile() {
    const std::string path = SavePath();
    if (!std::filesystem::exists(path))
        return {};
    return ParseFile(ReadWholeFile(path));
}

Nrbf::DictionaryEntries SaveSystem::LoadFileForSave() {
    const std::string path = SavePath();
    if (!std::filesystem::exists(path))
        return {};
    const std::string bytes = ReadWholeFile(path);
    try {
        return ParseFile(bytes);
    } catch (const Nrbf::FormatError& error) {
        KeepDamagedCopy(path, bytes, error.what());
        return {};
    }
}

void SaveSystem::CaptureState(Nrbf::DictionaryEntries& entries) {
    SaveableEntity& entity = Entity();
    Nrbf::Value state = entity.CaptureState();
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
    if (!saveableEntity)
        throw Engine::MissingReferenceError("SaveSystem on \"" + Object().Name() +
                                            "\": no saveable entity is set");
    return *saveableEntity;
}

}  // namespace Veltro::SaveSystem
