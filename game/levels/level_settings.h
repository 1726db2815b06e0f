#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/event.h"
#include "toolkit/save/nrbf/record_traits.h"

namespace Game {

class EnemyPreset;
class PlayerStats;

/// The authored levels, each a list of enemy presets that must all be killed to clear it, and the
/// player's progress through them, kept in the save file "Levels".
class LevelSettings : public Engine::DataAsset {
public:
    static constexpr const char* kSaveKey = "Levels";

    /// One level: the presets to kill, in authored order; a preset may stand in it several times.
    struct Level {
        std::vector<EnemyPreset*> presetList;
    };

    /// The record of the "Levels" save file.
    struct SaveData {
        std::int32_t level = 0;
        std::int32_t version = 0;

        static constexpr std::string_view kNrbfTypeName = "Game.LevelSettings+SaveData";
        static constexpr auto NrbfMembers() {
            namespace Nrbf = Veltro::SaveSystem::Nrbf;
            return std::make_tuple(Nrbf::Field("level", &SaveData::level),
                                   Nrbf::Field("version", &SaveData::version));
        }
    };

    std::vector<Level> levelList;
    std::int32_t level = 0;
    std::int32_t enemyIndex = 0;
    /// Source of the save-format version.
    PlayerStats* stats = nullptr;
    /// Raised after every load and every advance.
    Engine::Event onLevel;
    /// Content: how much each loop through the levels after the first adds to every enemy's hit
    /// points, as a share of the preset's (0.5: the second loop has half again as many).
    float loopHpRaise = 0.0f;
    /// Content: what each later loop adds to every enemy's speed, as a share of the preset's.
    float loopSpeedRaise = 0.0f;
    /// Content: how many more enemies each later loop keeps out at once.
    std::int32_t loopActiveRaise = 0;
    /// The most `loopHpRaise` may be: ten times the hit points again every loop already makes
    /// the second loop's enemies all but unkillable; beyond it a loop never ends.
    static constexpr double kMostLoopHpRaise = 10.0;
    /// Content: what each later loop adds to every enemy's touch, as a share of the preset's
    /// damage.
    float loopDamageRaise = 0.0f;
    /// Content: the share of every kill's money that each later loop takes off the loop before
    /// (0.25: the second loop pays three quarters, the third nine sixteenths).
    float loopDropCut = 0.0f;

    /// Restarts at level 0, then takes the saved level (bound to the list) when the save matches
    /// the stats' version, and raises onLevel. A damaged save is logged and leaves level 0 with
    /// no onLevel. Throws MissingReferenceError without stats.
    void Load();
    /// Writes the level and the stats' version under "Levels". Throws SaveFileError on failure.
    void Save();
    /// Moves to the next level (after the last, the first), saves it and raises onLevel. A save
    /// that fails is logged; the level has advanced all the same. Throws std::out_of_range when
    /// the list is empty.
    void NextLevel();
    /// The current level's entry; throws std::out_of_range when `level` has none.
    const Level& GetLevel() const;
    /// The current level's next preset, numbered with its position, or nullptr past the last.
    EnemyPreset* NextEnemy();

    /// The editor actions "Load" and "Save". Returns false for an unknown action.
    bool RunEditorAction(std::string_view action);

    /// Reads the level list. Throws AssetError when it is missing or empty, or a level has no
    /// preset: such a list leaves the game stuck after its first fight.
    void LoadFields(const nlohmann::json& fields) override;
    /// Finds the presets and stats named in the asset file.
    void Resolve(Engine::AssetRegistry& registry) override;

private:
    float LoopRaise(const nlohmann::json& fields, const char* key, float most) const;
    PlayerStats& Stats() const;
    /// `saved` taken into 0..count-1 as a modulo, negative values included.
    std::int32_t Bound(std::int64_t saved) const;

    void ReadLevelNames(const nlohmann::json& list);

    // Names from the asset file; a level list made in code has none and is left as it is.
    bool fromFile_ = false;
    std::vector<std::vector<std::string>> presetNames_;
    std::string statsName_;
};

}  // namespace Game
