/*
 * Turns what enemies report into counts, drops and presets to spawn again. A kill uses its preset
 * up, while a respawn or a finished leave pushes it back on enemyPresetsStack, so killCount can
 * still reach PresetCount(). Hits and kills meet in killTimer and killCombo, which ComboLogic runs
 * down and KillCombo pays out. enemyCount falls at the kill, at the respawn or at the end of a
 * leave, not at its start.
 */
#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/tweens.h"
#include "engine/core/world.h"
#include "engine/render/world_text.h"
#include "game/levels/enemy_preset.h"
#include "game/pickups/pickup_money.h"
#include "game/spawning/combo_text.h"
#include "game/spawning/enemy_spawner.h"
#include "toolkit/utility/wrapping.h"

namespace Game {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kPuffHeight = 0.93f;
constexpr float kComboTextSeconds = 2.0f;
constexpr float kLeaveSeconds = 4.0f;

// Erases one entry at most: a clone listed twice keeps its other entry, and one not listed changes
// nothing.
void RemoveFirst(std::vector<Engine::Ref<InputAI>>& list, InputAI& ai) {
    const auto it = std::find(list.begin(), list.end(), Engine::Ref<InputAI>(ai));
    if (it != list.end())
        list.erase(it);
}

EnemyPreset& Required(EnemyPreset* preset) {
    if (preset == nullptr)
        throw Engine::MissingReferenceError("EnemySpawner: an enemy reported no preset");
    return *preset;
}

}  // namespace

void EnemySpawner::EnemyKilled(InputAI& ai, EnemyPreset* preset) {
    // A kill joins the combo only inside a window that a hit has opened, and does not lengthen
    // that window itself.
    if (killTimer > 0.0f)
        killCombo = Veltro::Utility::WrappingAdd(killCombo, 1);
    killCount = Veltro::Utility::WrappingAdd(killCount, 1);
    enemyCount = Veltro::Utility::WrappingAdd(enemyCount, -1);
    ShowProgress();
    const glm::vec3 at = ai.GetTransform().Position();
    Drop(puffPrefab, "puffPrefab", at + kPuffHeight * kUp, true);
    DropMoney(at, Required(preset));
    onEnemyKilled.Invoke();
    if (killCount >= PresetCount()) {
        levelCompleted = true;
        onLevelCleared.Invoke();
        SetEnabled(false);
    }
    lastKillPos = at;
}

void EnemySpawner::EnemyHit(InputAI& ai) {
    (void)ai;
    killTimer = hitComboTime;
}

void EnemySpawner::EnemyRespawn(InputAI& ai, EnemyPreset* preset) {
    RemoveFirst(aiList, ai);
    enemyPresetsStack.push_back(preset);
    enemyCount = Veltro::Utility::WrappingAdd(enemyCount, -1);
}

// The enemy moves from aiList to leaving_ but still counts as out until FinishLeave runs,
// kLeaveSeconds later.
void EnemySpawner::EnemyLeave(InputAI& ai, EnemyPreset* preset) {
    RemoveFirst(aiList, ai);
    leaving_.emplace_back(ai);
    const Engine::Ref<InputAI> leaving(ai);
    const Engine::Ref<EnemySpawner> self(*this);
    const std::uint64_t opening = opening_;
    World().Tweens().DelayedCall(
        kLeaveSeconds,
        [self, leaving, preset, opening] { self->FinishLeave(leaving, preset, opening); },
        Engine::Ref<Engine::SceneObject>(Object()));
}

void EnemySpawner::FinishLeave(const Engine::Ref<InputAI>& ai, EnemyPreset* preset,
                               std::uint64_t opening) {
    // A leave still running when the arena closed belongs to the fight before: the enemy was put
    // away then, and its preset must not join a new stack, nor its end lower a new count.
    if (opening != opening_)
        return;
    RemoveFirst(leaving_, *ai);
    enemyPresetsStack.push_back(preset);
    enemyCount = Veltro::Utility::WrappingAdd(enemyCount, -1);
    Drop(puffPrefab, "puffPrefab", ai->GetTransform().Position() + kPuffHeight * kUp, true);
}

void EnemySpawner::PlayerLost() {
    // EnemyLeave and EnemyRespawn erase from aiList, so the loop walks a copy that no such
    // callback can invalidate.
    const std::vector<Engine::Ref<InputAI>> out = aiList;
    for (const Engine::Ref<InputAI>& ai : out) {
        if (InputAI* enemy = ai.TryGet())
            enemy->GoAway();
    }
    SetEnabled(false);
}

void EnemySpawner::ComboLogic() {
    // A closed window returns here, so KillCombo runs once per window, in the frame where the
    // timer crosses zero.
    if (killTimer <= 0.0f)
        return;
    killTimer -= World().Time().DeltaTime();
    if (killTimer <= 0.0f)
        KillCombo();
}

void EnemySpawner::KillCombo() {
    // Three kills are the least that pay: a count of 2 is dropped silently, 3 shows the text and
    // leaves food at the last kill. The reset comes last because ShowComboText reads killCombo.
    if (killCombo > 2) {
        ShowComboText();
        Drop(foodPrefab, "foodPrefab", lastKillPos, true);
    }
    killCombo = 0;
}

void EnemySpawner::ShowComboText() {
    Engine::SceneObject& text =
        Drop(comboPrefab, "comboPrefab", playerTransform->Position() + comboTextOffset, false);
    if (auto* label = text.GetComponent<Engine::WorldText>())
        label->text = ComboText(killCombo);
    const Engine::Ref<Engine::SceneObject> shown(text);
    World().Tweens().DelayedCall(
        kComboTextSeconds, [shown] { shown->SetActive(false); }, shown);
}

void EnemySpawner::DropMoney(const glm::vec3& at, const EnemyPreset& preset) {
    Engine::SceneObject& money = Drop(moneyPrefab, "moneyPrefab", at, true);
    // Money without a PickupMoney in its children still drops, with no amount written to it.
    if (auto* pickup = money.GetComponentInChildren<PickupMoney>())
        pickup->scoreAmount = ScaledDrop(preset.drop);
}

}  // namespace Game
