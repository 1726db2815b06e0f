#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/enemies/input_ai.h"
#include "game/levels/level_settings.h"

namespace Engine {
class SceneObject;
class Template;
class Transform;
}  // namespace Engine

namespace Game {

class EnemyPreset;
class PlayerStats;

/// Runs one arena level: stacks the level's presets when the arena opens, keeps up to
/// `activeLimit` enemies out at free points round the player, hears every enemy's hits, kills,
/// leaves and returns, drops money for every kill and food for every kill combo, feeds the enemy
/// progress bar and raises onLevelCleared when every preset has been killed. An enemy that
/// touches the player or strays too far puts its preset back on the stack.
class EnemySpawner : public Engine::Component {
public:
    /// The spawner of the scene; reset with the process-wide state.
    static inline Engine::Ref<EnemySpawner> Instance;

    /// The enemy; a preset with a template of its own is cloned from that one instead.
    const Engine::Template* enemyPrefab = nullptr;
    const Engine::Template* moneyPrefab = nullptr;
    const Engine::Template* foodPrefab = nullptr;
    /// Shown where an enemy was killed or vanished after leaving.
    const Engine::Template* puffPrefab = nullptr;
    /// The floating combo text; carries an Engine::WorldText.
    const Engine::Template* comboPrefab = nullptr;
    /// Where the combo text appears from the player.
    glm::vec3 comboTextOffset{0.0f, 2.0f, 0.0f};
    std::int32_t activeLimit = 15;
    /// Half the side of the square arena round the world origin.
    float areaSizeHalf = 25.0f;
    /// Seconds of play after the arena opens before the first enemy comes out: a player gets its
    /// bearings before the crowd is on it.
    float openingCalm = 0.0f;
    float spawnMinDist = 10.0f;
    float spawnMaxDist = 15.0f;
    /// Seconds for which a damaging hit keeps the combo window open.
    float hitComboTime = 1.0f;
    /// Layers whose colliders make a spawn point unusable; 0 leaves every point free.
    std::uint32_t collisionMask = 0;
    /// The shared list of chasing enemies, taken before the first frame; only ever cleared here.
    InputAI::AiList* activeEnemies = nullptr;
    /// The presets still to spawn; the back is the top.
    std::vector<EnemyPreset*> enemyPresetsStack;
    /// Every enemy spawned since the arena opened that has not left or been sent back; killed
    /// ones stay until the arena closes, and a reused clone can stand in it more than once.
    std::vector<Engine::Ref<InputAI>> aiList;
    LevelSettings* levelSettings = nullptr;
    PlayerStats* stats = nullptr;
    /// Raised at the kill that completes the level.
    Engine::Event onLevelCleared;
    /// Raised at every kill, after the drops.
    Engine::Event onEnemyKilled;
    /// Every enemy spawns with its preset's hit points times this (at least 1): later loops
    /// through the levels may be harder.
    float hpScale = 1.0f;
    /// Every enemy runs at its preset's speed times this (later loops are faster), and this
    /// many more than `activeLimit` are kept out at once.
    float speedScale = 1.0f;
    std::int32_t extraActive = 0;
    /// Every enemy's touch drains its preset's damage times this (at least 1 when the preset's is):
    /// later loops hurt more, against the energy the player has grown since.
    float damageScale = 1.0f;
    /// Every kill's money is its preset's drop times this (at least 1 when the preset's is): later
    /// loops pay less, so that the energy does not outgrow their tougher enemies.
    float dropScale = 1.0f;
    /// Loops played before this one: a preset with a `loopGrowth` comes out that much bigger.
    float laterLoops = 0.0f;
    /// Seconds left in the combo window; open while above 0.
    float killTimer = 0.0f;
    std::int32_t killCombo = 0;
    std::int32_t killCount = 0;
    /// Set when the level is cleared; consumed when the arena closes.
    bool levelCompleted = false;
    /// Enemies out: spawned and not yet killed, sent back, or vanished after leaving.
    std::int32_t enemyCount = 0;
    /// The level being played, taken when the arena opens; none before.
    std::optional<LevelSettings::Level> level;
    Engine::Ref<Engine::Transform> myTransform;
    Engine::Ref<Engine::Transform> playerTransform;
    /// Where the last killed enemy stood; the combo food drops there.
    glm::vec3 lastKillPos{0.0f};

    /// Opens the arena for the current level. Throws std::out_of_range when the level settings
    /// hold no current level, Engine::MissingReferenceError without a progress bar.
    void ActivateEnemies();
    /// Closes the arena: every enemy out, leaving ones too, and every drop still lying goes back
    /// to the pool (drops already flying to the player finish their flight); a cleared level
    /// advances.
    void DisableEnemies();

    /// The enemies' callbacks, set on every spawn.
    void EnemyKilled(InputAI& ai, EnemyPreset* preset);
    void EnemyHit(InputAI& ai);
    void EnemyLeave(InputAI& ai, EnemyPreset* preset);
    void EnemyRespawn(InputAI& ai, EnemyPreset* preset);
    /// The player's energy ran out: every enemy turns away and spawning stops.
    void PlayerLost();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void SpawnLogic();
    bool GetFreePosition(glm::vec3& pos);
    void ComboLogic();
    void KillCombo();

    void SetCallbacks(InputAI& ai);
    void ShowProgress() const;
    void ShowComboText();
    void DropMoney(const glm::vec3& at, const EnemyPreset& preset);
    /// A preset's drop times `dropScale`; a kill that pays nothing stays so.
    std::int32_t ScaledDrop(std::int32_t drop) const;
    /// Gives an enemy of a growing preset the size of this loop.
    void Grow(InputAI& ai, const EnemyPreset& preset) const;
    void FinishLeave(const Engine::Ref<InputAI>& ai, EnemyPreset* preset, std::uint64_t opening);
    Engine::SceneObject& Drop(const Engine::Template* source, const char* field,
                              const glm::vec3& at, bool underSpawner) const;
    const Engine::Template& TemplateFor(const EnemyPreset* preset) const;
    std::int32_t PresetCount() const;

    void PutAwayLyingDrops();

    Engine::Subscription playerLost_;
    // Enemies that touched the player and are running off until their leave ends.
    std::vector<Engine::Ref<InputAI>> leaving_;
    // Counts openings of the arena, so that a leave begun before the last opening cannot put its
    // preset into the new level.
    std::uint64_t opening_ = 0;
    // Seconds of play since the arena opened, counted up to openingCalm.
    float calmed_ = 0.0f;
};

}  // namespace Game
