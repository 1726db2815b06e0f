#include "game/stats/player_stats.h"
#include "game/stats/worth.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/asset_fields.h"
#include "engine/core/editor_actions.h"
#include "engine/platform/log.h"
#include "game/grid/slot_item.h"
#include "toolkit/keyed_saves/save_object.h"
#include "toolkit/utility/wrapping.h"

namespace Game {

void PlayerStats::SetValue(std::int32_t newValue) {
    if (newValue <= 0) {
        onEmpty.Invoke();
        newValue = 0;
    }
    const auto change = Veltro::Utility::WrappingSub(newValue, value);
    valueChanged.Invoke(change);
    value = newValue;
    onValueUpdate.Invoke();
}

void PlayerStats::NoteRepaired(const std::string& what) {
    repairs_ += (repairs_.empty() ? "" : "; ") + what;
    SaveObject::KeepAside(name, Veltro::SaveSystem::SaveFiles::REPAIRED_SUFFIX,
                          Engine::LogLevel::Warning,
                          Describe() + ": the grid held what this game cannot show (" + repairs_ +
                              "), which was mended");
}

std::string PlayerStats::Describe() const {
    return "Money and grid (save \"" + name + "\")";
}

void PlayerStats::ClearInventory() {
    for (ItemData& entry : inventory)
        entry.type = FoodType::EMPTY;
    score = startScore;
    onScoreUpdate.Invoke();
    emptySave = true;
}

void PlayerStats::SetSlot(int i, const SlotItem* item) {
    if (item == nullptr) {
        inventory.at(static_cast<std::size_t>(i)).type = FoodType::EMPTY;
        return;
    }
    SetSlot(i, item->type, item->level);
}

void PlayerStats::SetSlot(int i, FoodType type, std::int32_t level) {
    ItemData& entry = inventory.at(static_cast<std::size_t>(i));
    entry.type = type;
    entry.level = level;
    onSetSlot.Invoke();
}

void PlayerStats::InitValue() {
    value = Worth(inventory);
    onValueUpdate.Invoke();
}

void PlayerStats::SetScore(std::int32_t newScore) {
    score = newScore;
    onScoreUpdate.Invoke();
}

void PlayerStats::Load() {
    ClearInventory();
    repairs_.clear();
    std::optional<SaveData> data;
    try {
        data = SaveObject::TryLoad<SaveData>(name);
    } catch (const Veltro::SaveSystem::UnreadableFileError& error) {
        // Left alone for the whole run; said once, however often it is loaded.
        if (!error.Repeated())
            Engine::Log::Error("Player stats \"" + name +
                               "\" could not be loaded: " + error.what());
        return;
    } catch (const std::exception& error) {
        // A damaged save must not stop the caller's own step (the grid would lose its slots):
        // the player keeps the cleared stats.
        Engine::Log::Error("Player stats \"" + name + "\" could not be loaded: " + error.what());
        return;
    }
    // No file: the player starts cleared, whatever the version (0 included). The keyed save
    // has logged its own line for tools; this one is for the player.
    if (!data) {
        Engine::Log::Info("no save yet: a new game starts");
        return;
    }
    if (data->version != version) {
        SaveObject::KeepOtherVersion(name, data->version, version, Describe());
        return;
    }
    if (!Accept(*data)) {
        SaveObject::MarkDamaged(name, "its inventory does not fit the grid");
        return;
    }
    for (const ItemData& entry : inventory) {
        if (entry.type != FoodType::EMPTY) {
            emptySave = false;
            break;
        }
    }
    onScoreUpdate.Invoke();
}

bool PlayerStats::Accept(const SaveData& data) {
    // The grid has exactly one slot per entry; a save of another shape cannot be mapped onto it,
    // so the player starts fresh rather than with a half-restored grid.
    if (!data.inventory || data.inventory->size() != static_cast<std::size_t>(kInventorySize)) {
        Engine::Log::Error("Player stats \"" + name + "\" ignored: the saved inventory holds " +
                           (data.inventory ? std::to_string(data.inventory->size()) : "no") +
                           " entries instead of " + std::to_string(kInventorySize));
        return false;
    }
    score = data.score;
    value = data.value;
    inventory = *data.inventory;
    // A negative level has no look and no worth; the lowest level is the nearest thing it can be.
    for (std::size_t i = 0; i < inventory.size(); ++i) {
        if (inventory[i].level < 0) {
            NoteRepaired("slot " + std::to_string(i) + ": level " +
                         std::to_string(inventory[i].level) + ", now 0");
            inventory[i].level = 0;
        }
    }
    return true;
}

void PlayerStats::Save() {
    SaveData data;
    data.score = score;
    data.value = value;
    data.inventory = inventory;
    beforeSave.Invoke(*data.inventory);
    data.version = version;
    SaveObject::Save(data, name);
}

bool PlayerStats::TrySave(std::string_view when) {
    try {
        Save();
        return true;
    } catch (const std::exception& error) {
        Engine::Log::Error("Player stats \"" + name + "\" could not be saved " + std::string(when) +
                           ": " + error.what());
        return false;
    }
}

void PlayerStats::GiveSomeItems() {
    inventory.at(0) = ItemData{FoodType::SOLID, 10};
}

bool PlayerStats::RunEditorAction(std::string_view action) {
    return Engine::RunEditorAction(action, {{"Clear inventory", [this] { ClearInventory(); }},
                                            {"Give item", [this] { GiveSomeItems(); }},
                                            {"Init value", [this] { InitValue(); }},
                                            {"Load", [this] { Load(); }},
                                            {"Save", [this] { Save(); }}});
}

void PlayerStats::LoadFields(const nlohmann::json& fields) {
    startScore = Engine::AssetFields::Int(fields, "startScore", startScore, 0, INT32_MAX,
                                          "player stats \"" + name + "\"");
    version = Engine::AssetFields::Int(fields, "version", version, 0, INT32_MAX,
                                       "player stats \"" + name + "\"");
}

}  // namespace Game
