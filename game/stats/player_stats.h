#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/event.h"
#include "game/grid/food_type.h"
#include "game/stats/stats_record.h"

namespace Game {

class SlotItem;

/// The player's economy and the merge grid's contents: money (`score`), the energy of the current
/// arena run (`value`) and the sixteen-entry inventory that mirrors the grid's slots. One shared
/// asset, saved under its own name.
class PlayerStats : public Engine::DataAsset {
public:
    static constexpr int kInventorySize = 16;

    /// One inventory entry, and the record of the stats' save file (see stats_record.h).
    using ItemData = StatsRecord::ItemData;
    using SaveData = StatsRecord::SaveData;

    std::int32_t startScore = 1000;
    std::int32_t score = 0;
    std::int32_t value = 0;
    std::vector<ItemData> inventory = std::vector<ItemData>(kInventorySize);
    Engine::Event onValueUpdate;
    Engine::Event onScoreUpdate;
    Engine::Event onEmpty;
    Engine::Event onSetSlot;
    Engine::Event onMerge;
    /// Told the change of energy (new minus old) on every SetValue.
    Engine::CallbackList<std::int32_t> valueChanged;
    std::int32_t version = 0;
    bool emptySave = false;
    /// Called in every Save with the inventory about to be written (a copy): an item held by
    /// the pointer is written into its slot's entry here, so that no save ever lacks it, while
    /// the drag goes on.
    Engine::CallbackList<std::vector<ItemData>&> beforeSave;

    PlayerStats() { name = "NewPlayerStats"; }

    /// Stores the energy and announces it. A non-positive value raises onEmpty first (while
    /// `value` still holds the old energy) and is stored as 0.
    void SetValue(std::int32_t newValue);
    void ClearInventory();
    /// Writes an item's kind and level into entry `i`; with no item the entry only turns EMPTY.
    /// Throws std::out_of_range for an index outside the inventory.
    void SetSlot(int i, const SlotItem* item);
    void SetSlot(int i, FoodType type, std::int32_t level);
    /// Recomputes the energy as the grid's worth: 2^level for every item, the shift taken
    /// modulo 32 and the sum wrapping as 32-bit integers do.
    void InitValue();
    bool GetValue() const { return value > 0; }
    void SetScore(std::int32_t newScore);
    /// Starts cleared, then takes the saved stats when the save matches this version. A missing
    /// file stops there. A damaged or unusable save is logged and leaves the cleared stats; it is
    /// kept aside before it is next saved over.
    void Load();
    /// The record loaded last had to be mended to be shown (`what`, as "slot 3: food type 99,
    /// dropped"): the file is kept as it was, as "<file>.repaired", before the mended record is
    /// saved over it, and the repairs are logged then.
    void NoteRepaired(const std::string& what);
    /// Writes the stats under the asset's name. Throws SaveFileError when the file cannot be
    /// written.
    void Save();
    /// Save for the steps that must go on whatever the disk does: a failure is logged (saying
    /// `when`, as "on leaving the merge phase") and false returned.
    bool TrySave(std::string_view when);

    /// The actions offered in the editor: "Clear inventory", "Give item", "Init value", "Load",
    /// "Save". Returns false for an unknown action.
    bool RunEditorAction(std::string_view action);

    void LoadFields(const nlohmann::json& fields) override;

private:
    void GiveSomeItems();
    /// Takes the saved stats, or returns false when the record cannot be held by the game.
    bool Accept(const SaveData& data);
    /// How the log names this save to the player.
    std::string Describe() const;

    /// What NoteRepaired was told since the last Load.
    std::string repairs_;
};

}  // namespace Game
