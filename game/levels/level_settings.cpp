/*
 * Holds the level list and the player's place in it. LoadFields reads names and loop values from
 * the asset, and Resolve then turns the names into pointers. During play, Load restores the level
 * from the save, NextEnemy hands out the current level's presets one by one through `enemyIndex`,
 * and NextLevel advances and saves. Load and NextLevel pass the level through Bound, so that it
 * fits a list whose length may differ from the one it was saved with.
 */
#include "game/levels/level_settings.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/editor_actions.h"
#include "engine/core/ref.h"
#include "engine/core/required.h"
#include "engine/platform/log.h"
#include "game/levels/enemy_preset.h"
#include "game/stats/player_stats.h"
#include "toolkit/keyed_saves/save_object.h"
#include "toolkit/save/atomic_file.h"

namespace Game {

void LevelSettings::Load() {
    // Reset before the read, so that each early return below leaves level 0 and its first enemy.
    level = 0;
    enemyIndex = 0;
    std::optional<SaveData> data;
    try {
        data = SaveObject::TryLoad<SaveData>(kSaveKey);
    } catch (const Veltro::SaveSystem::UnreadableFileError& error) {
        // Left alone for the whole run; said once, however often it is loaded.
        if (!error.Repeated())
            Engine::Log::Error(std::string("Level progress \"") + kSaveKey +
                               "\" could not be loaded: " + error.what());
        return;
    } catch (const std::exception& error) {
        // The spawner and the level display load from their first-frame steps; a damaged save
        // must not end those. The player restarts at the first level.
        Engine::Log::Error(std::string("Level progress \"") + kSaveKey +
                           "\" could not be loaded: " + error.what());
        return;
    }
    // Read outside the try block, so missing stats throw to the caller instead of being logged as
    // a damaged save.
    const std::int32_t current = Stats().version;
    if (data && data->version == current)
        level = Bound(data->level);
    else if (data)
        SaveObject::KeepOtherVersion(kSaveKey, data->version, current,
                                     std::string("Level progress (save \"") + kSaveKey + "\")");
    // Also reached when TryLoad gave no data or the version differs, in which case listeners see
    // level 0. The two failure paths above return without raising it.
    onLevel.Invoke();
}

void LevelSettings::Save() {
    SaveData data;
    data.level = level;
    data.version = Stats().version;
    SaveObject::Save(data, kSaveKey);
}

void LevelSettings::NextLevel() {
    if (levelList.empty())
        throw std::out_of_range("LevelSettings \"" + name + "\": the level list is empty");
    // Widened to 64 bits before the addition, so even the largest level cannot overflow. With four
    // levels, level 3 becomes 4, which Bound wraps to 0.
    level = Bound(static_cast<std::int64_t>(level) + 1);
    try {
        Save();
    } catch (const std::exception& error) {
        // The run is over and cleared either way; the next advance writes the progress again.
        Engine::Log::Error(std::string("Level progress \"") + kSaveKey +
                           "\" could not be saved: " + error.what());
    }
    // Raised after the level has changed and the save was tried, so listeners read the new level.
    onLevel.Invoke();
}

const LevelSettings::Level& LevelSettings::GetLevel() const {
    if (level < 0 || static_cast<std::size_t>(level) >= levelList.size()) {
        throw std::out_of_range("LevelSettings \"" + name + "\": no level " +
                                std::to_string(level) + " in a list of " +
                                std::to_string(levelList.size()));
    }
    return levelList[static_cast<std::size_t>(level)];
}

EnemyPreset* LevelSettings::NextEnemy() {
    const std::vector<EnemyPreset*>& presets = GetLevel().presetList;
    // A position past the end returns nullptr without moving `enemyIndex`, so further calls keep
    // returning nullptr.
    if (static_cast<std::int64_t>(enemyIndex) >= static_cast<std::int64_t>(presets.size()))
        return nullptr;
    EnemyPreset* preset = presets.at(static_cast<std::size_t>(enemyIndex));
    if (preset == nullptr)
        throw Engine::MissingReferenceError("LevelSettings \"" + name + "\": level " +
                                            std::to_string(level) + " has no preset at " +
                                            std::to_string(enemyIndex));
    // Written into the shared preset, not into a copy. In a list A, B, A the index of A is first 0
    // and later 2, so it must be read before the same preset is handed out again.
    preset->index = enemyIndex;
    ++enemyIndex;
    return preset;
}

bool LevelSettings::RunEditorAction(std::string_view action) {
    return Engine::RunEditorAction(action,
                                   {{"Load", [this] { Load(); }}, {"Save", [this] { Save(); }}});
}

PlayerStats& LevelSettings::Stats() const {
    if (stats == nullptr)
        Engine::ThrowNotSet("LevelSettings \"" + name + "\"", "stats");
    return *stats;
}

std::int32_t LevelSettings::Bound(std::int64_t saved) const {
    const auto count = static_cast<std::int64_t>(levelList.size());
    // An empty list has no valid level, and the modulo below would divide by zero.
    if (count == 0)
        return 0;
    // In C++ the remainder takes the sign of the dividend, so `count` is added and the remainder
    // taken once more. With four levels, 5 gives 1, and -1 gives -1, then 3.
    return static_cast<std::int32_t>(((saved % count) + count) % count);
}

// A raise per loop: a number from 0 to `most`, 0 when left out. A raise past `most` would make the
// later loops unplayable within a few loops (or, for speeds, outrun the player at once).
float LevelSettings::LoopRaise(const nlohmann::json& fields, const char* key, float most) const {
    const float raise = fields.value(key, 0.0f);
    // NaN would pass both comparisons, as each is false for it, so finiteness is tested as well.
    // Both ends are allowed: 0 and `most` itself.
    if (!std::isfinite(raise) || raise < 0.0f || raise > most) {
        char bound[16];
        // "%g" drops trailing zeros, so the message says 0.9 where std::to_string would give
        // 0.900000.
        std::snprintf(bound, sizeof bound, "%g", static_cast<double>(most));
        throw Engine::AssetError("level settings \"" + name + "\": \"" + key +
                                 "\" must be a number from 0 to " + bound);
    }
    return raise;
}

void LevelSettings::LoadFields(const nlohmann::json& fields) {
    // Without a level, or with a level that has nothing to kill, the arena could never be
    // cleared or entered again.
    if (!fields.contains("levelList"))
        throw Engine::AssetError("level settings \"" + name + "\": \"levelList\" is missing");
    ReadLevelNames(fields.at("levelList"));
    statsName_ = fields.value("stats", statsName_);
    // Unlike the raises read by LoopRaise, which fall back to 0, this one keeps its present value
    // when left out.
    loopHpRaise = fields.value("loopHpRaise", loopHpRaise);
    if (!std::isfinite(loopHpRaise) || loopHpRaise < 0.0f || loopHpRaise > kMostLoopHpRaise)
        throw Engine::AssetError("level settings \"" + name +
                                 "\": \"loopHpRaise\" must be a number from 0 to 10");
    loopSpeedRaise = LoopRaise(fields, "loopSpeedRaise", 1.0f);
    // The cast drops the fraction, so 2.7 adds two enemies. The range is checked first, which
    // keeps the value well inside 32 bits.
    loopActiveRaise = static_cast<std::int32_t>(LoopRaise(fields, "loopActiveRaise", 20.0f));
    loopDamageRaise = LoopRaise(fields, "loopDamageRaise", 4.0f);
    // A whole cut would leave the later loops without money to grow on.
    loopDropCut = LoopRaise(fields, "loopDropCut", 0.9f);
    // Set only once every field has been accepted; Resolve does nothing until then.
    fromFile_ = true;
}

void LevelSettings::ReadLevelNames(const nlohmann::json& list) {
    if (!list.is_array())
        throw Engine::AssetError("level settings \"" + name + "\": \"levelList\" must be an array");
    if (list.empty())
        throw Engine::AssetError("level settings \"" + name + "\": \"levelList\" holds no level");
    // Emptied first, so loading the asset again replaces the levels instead of appending to them.
    presetNames_.clear();
    for (const nlohmann::json& entry : list) {
        presetNames_.push_back(entry.at("presetList").get<std::vector<std::string>>());
        if (presetNames_.back().empty()) {
            // Levels are counted from 0 in this message: the entry just added is the last, at size
            // minus one.
            throw Engine::AssetError("level settings \"" + name + "\": \"presetList\" of level " +
                                     std::to_string(presetNames_.size() - 1) +
                                     " holds no enemy preset");
        }
    }
}

void LevelSettings::Resolve(Engine::AssetRegistry& registry) {
    if (!fromFile_)
        return;
    // Built aside and moved in at the end, so a lookup that throws leaves the present `levelList`
    // whole.
    std::vector<Level> resolved;
    for (const std::vector<std::string>& names : presetNames_) {
        Level& entry = resolved.emplace_back();
        for (const std::string& presetName : names)
            entry.presetList.push_back(&registry.Get<EnemyPreset>(presetName));
    }
    stats = statsName_.empty() ? nullptr : &registry.Get<PlayerStats>(statsName_);
    levelList = std::move(resolved);
}

}  // namespace Game
