/*
 * Fills the arena with a level's enemies and empties it again. ActivateEnemies stacks the level's
 * presets and resets the counts; after a calm opening, OnUpdate then spawns at most one enemy per
 * frame, as long as the active limit leaves room and the random point is free. An enemy gets its
 * preset first, then the scaling of the loops, then the callbacks that report back here.
 * DisableEnemies puts away the enemies and the untouched drops, and moves to the next level if
 * this one was completed.
 */
#include "game/spawning/enemy_spawner.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/process_state.h"
#include "engine/core/random.h"
#include "engine/core/required.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/characters/characters.h"
#include "game/levels/enemy_preset.h"
#include "game/pickups/arc_pickup.h"
#include "game/spawning/enemy_progress_bar.h"
#include "game/spawning/spawn_point.h"
#include "game/stats/player_stats.h"
#include "toolkit/pooling/object_pooling.h"
#include "toolkit/utility/wrapping.h"

namespace Game {

namespace {

constexpr float kFreeRadius = 0.4f;
constexpr float kMostGrowth = 2.0f;

// A preset's hit points or damage times a loop's raise, rounded and kept at least `least`.
std::int32_t Scaled(std::int32_t base, float scale, double least) {
    // Halves round away from zero: 10 at a scale of 1.25 is 12.5 and gives 13.
    const double scaled = std::round(static_cast<double>(base) * static_cast<double>(scale));
    // Clamped while still a double, since converting a value outside the int32 range is undefined.
    return static_cast<std::int32_t>(std::clamp(scaled, least, 2147483647.0));
}

}  // namespace

void EnemySpawner::OnCreate() {
    myTransform = Engine::Ref<Engine::Transform>(GetTransform());
    playerLost_ =
        Engine::Required(stats, "EnemySpawner", Object(), "stats")
            .onEmpty.AddListener(Engine::Ref<EnemySpawner>(*this), [this] { PlayerLost(); });
    Instance = Engine::Ref<EnemySpawner>(*this);
    Engine::ProcessState::Register("Game.EnemySpawner.Instance", [] { Instance.Reset(); });
}

void EnemySpawner::OnStart() {
    Characters& player = Characters::playerInstance.Get();
    playerTransform = player.myTransform;
    activeEnemies = &InputAI::GetAiList();
    Engine::Required(levelSettings, "EnemySpawner", Object(), "levelSettings").Load();
}

void EnemySpawner::OnUpdate() {
    ComboLogic();
    // Spawning goes by frames, not by time: a paused world must not fill up meanwhile.
    if (!World().Paused())
        SpawnLogic();
}

void EnemySpawner::ActivateEnemies() {
    SetEnabled(true);
    killCount = 0;
    enemyCount = 0;
    ++opening_;
    calmed_ = 0.0f;
    // Presets left unspawned by an earlier opening must not carry over into this one.
    enemyPresetsStack.clear();
    level = Engine::Required(levelSettings, "EnemySpawner", Object(), "levelSettings").GetLevel();
    for (EnemyPreset* preset : level->presetList)
        enemyPresetsStack.push_back(preset);
    // Every preset spawns at least once and killed enemies stay listed: room for all of them up
    // front keeps the spawns of a level off the heap.
    aiList.reserve(aiList.size() + level->presetList.size() +
                   static_cast<std::size_t>(std::max(activeLimit, 0)));
    levelSettings->enemyIndex = 0;
    ShowProgress();
}

void EnemySpawner::DisableEnemies() {
    SetEnabled(false);
    enemyCount = 0;
    ++opening_;
    // Deactivating runs the enemies' own steps; walk a copy in case one reports back.
    const std::vector<Engine::Ref<InputAI>> out = aiList;
    for (const Engine::Ref<InputAI>& ai : out) {
        if (InputAI* enemy = ai.TryGet())
            enemy->Object().SetActive(false);
    }
    // leaving_ is emptied before the walk, so an enemy that reports back while it is put away
    // cannot change the list under the loop.
    for (const Engine::Ref<InputAI>& ai : std::exchange(leaving_, {})) {
        if (InputAI* enemy = ai.TryGet())
            enemy->Object().SetActive(false);
    }
    aiList.clear();
    PutAwayLyingDrops();
    // The shared list is taken in OnStart and may still be null here.
    if (activeEnemies != nullptr)
        activeEnemies->clear();
    if (levelCompleted) {
        // Cleared before advancing, so that a second call does not skip a level.
        levelCompleted = false;
        levelSettings->NextLevel();
    }
}

void EnemySpawner::PutAwayLyingDrops() {
    const std::vector<Engine::Transform*> children = myTransform->Children();
    for (Engine::Transform* child : children) {
        Engine::SceneObject& drop = child->Object();
        const ArcPickup* pickup = drop.GetComponentInChildren<ArcPickup>();
        // A pickup already flying to the player is left to land and pay.
        if (drop.ActiveSelf() && pickup != nullptr && !pickup->Taken())
            drop.SetActive(false);
    }
}

void EnemySpawner::SpawnLogic() {
    if (calmed_ < openingCalm) {
        // The frame that completes the calm still returns; spawning begins with the next call.
        calmed_ += World().Time().DeltaTime();
        return;
    }
    // An activeLimit of 4 with an extraActive of 2 stops the spawning at 6 enemies.
    if (enemyCount >= Veltro::Utility::WrappingAdd(activeLimit, extraActive) ||
        enemyPresetsStack.empty())
        return;
    glm::vec3 pos;
    if (!GetFreePosition(pos))
        return;
    // Presets are taken from the back, so the last one in the level's list spawns first.
    Engine::SceneObject& clone = Halvorn::ObjectPooling::ObjectPooling::Instantiate(
        TemplateFor(enemyPresetsStack.back()), pos, glm::quat(1, 0, 0, 0), &*myTransform);
    InputAI* ai = clone.GetComponent<InputAI>();
    if (ai == nullptr) {
        clone.SetActive(false);
        return;
    }
    EnemyPreset* preset = enemyPresetsStack.back();
    // Popped only now, so neither an occupied point nor a clone without an InputAI uses up a
    // preset.
    enemyPresetsStack.pop_back();
    ai->SetEnemyPreset(preset);
    // The raises are computed from the preset, not from the enemy's current values, so a clone
    // reused from the pool does not pile them up.
    if (hpScale != 1.0f && std::isfinite(hpScale))
        ai->maxHp = ai->hp = Scaled(preset->hp, hpScale, 1.0);
    // A harmless preset stays harmless.
    if (damageScale != 1.0f && std::isfinite(damageScale) && preset->damage > 0)
        ai->damage = Scaled(preset->damage, damageScale, 1.0);
    if (speedScale != 1.0f && std::isfinite(speedScale) && ai->character)
        ai->character->speed = preset->speed * speedScale;
    Grow(*ai, *preset);
    SetCallbacks(*ai);
    aiList.push_back(Engine::Ref<InputAI>(*ai));
    enemyCount = Veltro::Utility::WrappingAdd(enemyCount, 1);
}

std::int32_t EnemySpawner::ScaledDrop(std::int32_t drop) const {
    if (dropScale == 1.0f || !std::isfinite(dropScale) || drop <= 0)
        return drop;
    // The floor of 1 keeps a small drop from vanishing: 1 at a scale of 0.3 rounds to 0 but still
    // gives 1.
    return Scaled(drop, dropScale, 1.0);
}

// However many loops go by, a growing enemy stops at twice its size: a bigger one would stand
// over the whole arena.
void EnemySpawner::Grow(InputAI& ai, const EnemyPreset& preset) const {
    if (preset.loopGrowth <= 0.0f || !std::isfinite(laterLoops) || laterLoops <= 0.0f)
        return;
    // A loopGrowth of 0.25 gives 1.5 after 2 later loops; after 6 it would be 2.5 and is cut to 2.
    const float growth = std::min(1.0f + preset.loopGrowth * laterLoops, kMostGrowth);
    ai.GetTransform().LocalScale(glm::vec3(preset.scale * growth));
}

// Tries a single random point per call; on false the preset stays stacked and a later frame tries
// another point.
bool EnemySpawner::GetFreePosition(glm::vec3& pos) {
    Engine::Random& random = World().Random();
    const float angle = random.Value() * SpawnPoint::kFullTurn;
    const float radius = random.Range(spawnMinDist, spawnMaxDist);
    pos = SpawnPoint::Around(playerTransform->Position(), angle, radius, areaSizeHalf);
    // No layer to test: every point is free, and no physics is needed.
    if (collisionMask == 0)
        return true;
    return Engine::Physics::SphereOverlaps(pos, kFreeRadius, collisionMask).empty();
}

void EnemySpawner::SetCallbacks(InputAI& ai) {
    const Engine::Ref<EnemySpawner> self(*this);
    ai.onKill.Set(self,
                  [this](InputAI& enemy, EnemyPreset* preset) { EnemyKilled(enemy, preset); });
    ai.onHit.Set(self, [this](InputAI& enemy) { EnemyHit(enemy); });
    ai.onLeave.Set(self,
                   [this](InputAI& enemy, EnemyPreset* preset) { EnemyLeave(enemy, preset); });
    ai.onRespawn.Set(self,
                     [this](InputAI& enemy, EnemyPreset* preset) { EnemyRespawn(enemy, preset); });
}

void EnemySpawner::ShowProgress() const {
    // With 3 of 12 presets killed the bar gets 0.75.
    const float kills = static_cast<float>(killCount);
    EnemyProgressBar::Instance->UpdateProgress(1.0f - kills / static_cast<float>(PresetCount()));
}

std::int32_t EnemySpawner::PresetCount() const {
    // The level must be set by now: value() fails on an empty one, so ActivateEnemies assigns it
    // before showing progress.
    return static_cast<std::int32_t>(level.value().presetList.size());
}

const Engine::Template& EnemySpawner::TemplateFor(const EnemyPreset* preset) const {
    if (preset != nullptr && preset->enemyTemplate != nullptr)
        return *preset->enemyTemplate;
    // The shared prefab is required only when the preset brings no template of its own.
    return Engine::Required(enemyPrefab, "EnemySpawner", Object(), "enemyPrefab");
}

Engine::SceneObject& EnemySpawner::Drop(const Engine::Template* source, const char* field,
                                        const glm::vec3& at, bool underSpawner) const {
    // PutAwayLyingDrops walks the spawner's children, so it finds only drops made with
    // underSpawner set.
    return Halvorn::ObjectPooling::ObjectPooling::Instantiate(
        Engine::Required(source, "EnemySpawner", Object(), field), at, glm::quat(1, 0, 0, 0),
        underSpawner ? &*myTransform : nullptr);
}

}  // namespace Game
