#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "toolkit/save/nrbf/dictionary.h"
#include "toolkit/save/saveable_entity.h"

namespace Veltro::SaveSystem {

/// Saves and restores one SaveableEntity in the single save file, a dictionary from entity ids
/// to entity states that keeps every other entity's entry as it was.
class SaveSystem : public Engine::Component {
public:
    /// The file's name inside the persistent data folder, separator included.
    static constexpr std::string_view SAVE_FILE = "/save.sav";
    /// Appended to the save file's name for the copy kept of a file that could not be read.
    static constexpr std::string_view DAMAGED_SUFFIX = ".damaged";

    /// The save system created last.
    static inline Engine::Ref<SaveSystem> Instance;

    /// Raised at the start of every Save, before the file is read.
    Engine::Event onSave;
    /// Raised at the start of every Load, before anything is restored.
    Engine::Event onLoad;
    Engine::Ref<SaveableEntity> saveableEntity;

    /// Stores the entity's state under its id, replacing its old entry and keeping the others.
    /// A damaged (or oversized) file is moved aside as "save.sav.damaged", logged, and replaced by
    /// a fresh file holding only this entity, so that one bad file cannot stop every later save.
    /// A file that cannot be read is left as it is for the rest of the run: the first such save
    /// throws UnreadableFileError, later ones write nothing. Throws SaveFileError when the file
    /// cannot be written, leaving the old file in place.
    void Save();
    /// Save, for callers whose play goes on whatever the disk does: a failure is logged as
    /// "`who`: `what` not saved: <why>" instead of thrown. True when the save went through.
    bool TrySave(std::string_view who, std::string_view what);
    /// Gives the entity back its state when the file holds an entry for its id. A damaged file
    /// or a record a component refuses is logged and ends the load quietly.
    void Load();

    void OnCreate() override;

    /// Persistent data folder + SAVE_FILE.
    static std::string SavePath();

private:
    void SaveFile(const Nrbf::Value& state);
    Nrbf::DictionaryEntries LoadFile();
    /// The file's entries, or none (after marking it damaged and logging) when it is damaged.
    Nrbf::DictionaryEntries LoadFileForSave();
    void CaptureState(Nrbf::DictionaryEntries& entries);
    void RestoreState(const Nrbf::DictionaryEntries& entries);
    SaveableEntity& Entity() const;
};

}  // namespace Veltro::SaveSystem
