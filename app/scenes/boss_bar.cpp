/*
 * Shows the name and remaining health of a level's boss, and hides both when the level has none or
 * the boss has fallen. Each update finds the boss among the level's presets, looks for the spawned
 * enemy made from it and turns its hit points into a share from 0 to 1. That share alone decides
 * whether the bar is visible. The component sits on its own object, so it keeps running while the
 * bar is off.
 */
#include "app/scenes/boss_bar.h"

#include <algorithm>

#include "app/scenes/ui_parts.h"
#include "engine/core/transform.h"
#include "game/enemies/input_ai.h"
#include "game/levels/enemy_preset.h"
#include "game/spawning/enemy_spawner.h"

namespace App {
namespace {

constexpr glm::vec4 kHealth{0.86f, 0.2f, 0.24f, 1.0f};
constexpr glm::vec4 kNameInk{1.0f, 0.84f, 0.3f, 1.0f};

}  // namespace

// A boss is a preset for whose name the item names hold a boss name; the first one in the list
// wins. A null result means no spawner, level, names or boss.
const Game::EnemyPreset* BossBar::BossOfLevel() const {
    const Game::EnemySpawner* arena = spawner.TryGet();
    if (arena == nullptr || !arena->level || names == nullptr)
        return nullptr;
    for (const Game::EnemyPreset* preset : arena->level->presetList) {
        if (preset != nullptr && !names->BossName(preset->name).empty())
            return preset;
    }
    return nullptr;
}

// Matches the enemy by its preset's address. It uses spawner unchecked, which holds because
// OnUpdate calls it only with a boss from BossOfLevel.
float BossBar::Health(const Game::EnemyPreset& boss) const {
    for (const Engine::Ref<Game::InputAI>& ref : spawner->aiList) {
        const Game::InputAI* ai = ref.TryGet();
        if (ai == nullptr || ai->myPreset != &boss)
            continue;
        // Tested before activity, so a fallen boss whose object is already off counts as 0, not as
        // one still to come.
        if (ai->hp <= 0)
            return 0.0f;
        // For example, 30 of 120 hit points give 0.25; the max avoids a division by zero. An
        // inactive enemy with hit points left falls through to the full bar.
        if (ai->Object().ActiveInHierarchy())
            return std::clamp(
                static_cast<float>(ai->hp) / static_cast<float>(std::max(ai->maxHp, 1)), 0.0f,
                1.0f);
    }
    return 1.0f;
}

void BossBar::OnUpdate() {
    const Game::EnemyPreset* boss = BossOfLevel();
    const float health = boss != nullptr ? Health(*boss) : 0.0f;
    const bool shown = health > 0.0f;
    if (Engine::SceneObject* back = bar.TryGet(); back && back->ActiveSelf() != shown)
        back->SetActive(shown);
    if (!shown)
        return;
    if (fill)
        fill->fillAmount = health;
    if (label)
        label->text = names->BossName(boss->name);
}

BossBar& AddBossBar(Engine::SceneObject& enemyBar, Game::EnemySpawner& spawner,
                    const Game::ItemNames& names) {
    // The bar's top lies 75 units below the enemies' bar; the 60 high name strip fills all but 15
    // of that gap.
    Engine::UiImage& fill = Ui::AddFillBar(enemyBar, "BossBar", {0.5f, 0.0f}, {0.0f, -120.0f},
                                           {640.0f, 90.0f}, kHealth);
    Engine::SceneObject& back = fill.GetTransform().Parent()->Object();
    // The name on its own dark strip over the bar, so that it reads whatever the bar shows.
    Engine::UiText& name = Ui::AddBackedText(back, "BossBar Name", {0.5f, 1.0f}, {0.0f, 30.0f},
                                             {520.0f, 60.0f}, 40.0f, "", kNameInk);
    back.SetActive(false);
    // Beside the enemies' bar, live while the bar it shows and hides is not; under the enemies'
    // bar, the boss's comes and goes with the arena's interface.
    Engine::SceneObject& feed =
        enemyBar.Scene().CreateObject("BossBar Feed", enemyBar.GetTransform().Parent());
    auto& boss = feed.AddComponent<BossBar>();
    boss.spawner = Engine::Ref(spawner);
    boss.names = &names;
    boss.bar = Engine::Ref(back);
    boss.fill = Engine::Ref(fill);
    boss.label = Engine::Ref(name);
    return boss;
}

}  // namespace App
