#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/world_text.h"
#include "engine/ui/ui_image.h"
#include "game/enemies/input_ai.h"
#include "game/levels/enemy_preset.h"
#include "game/levels/level_settings.h"
#include "game/pickups/pickup_food.h"
#include "game/pickups/pickup_money.h"
#include "game/spawning/enemy_progress_bar.h"
#include "game/spawning/enemy_spawner.h"
#include "tests/game/enemies/enemy_rig.h"
#include "tests/game/pickups/pickup_rig.h"

namespace SpawnerTests {

/// A money or food pickup left under the spawner, where it lies and what it is worth.
struct Dropped {
    glm::vec3 at;
    std::int32_t amount;
};

/// The arena of the enemy tests (a player at the origin with a gun that holds its fire, the
/// enemy template) with a spawner, its drop templates, an enemy progress bar and a level list
/// whose first level is A, B, C. Puffs, combo texts and drops write "<what> at (x, y, z)" into
/// the arena's log when they appear.
class SpawnerRig {
public:
    /// `armed` lets the player's gun fire and the money be picked up and paid.
    explicit SpawnerRig(int presetCount = 3, bool armed = false) : armed_(armed) {
        if (!armed)
            arena.HoldFire();
        MakePresets(presetCount);
        levels.stats = &arena.stats;
        levels.levelList = {Game::LevelSettings::Level{presetPtrs},
                            Game::LevelSettings::Level{{presetPtrs.front()}}};
        MakeTemplates();
        MakeBar();
        MakeSpawner();
        arena.Step(1);
    }
    // The world's end runs hooks of components that point at the presets and levels below.
    ~SpawnerRig() { arena.rig.world.EndWorld(); }
    SpawnerRig(const SpawnerRig&) = delete;
    SpawnerRig& operator=(const SpawnerRig&) = delete;

    /// Kills `ai` with one bullet of `damage`, or only hurts it when its hit points are more.
    void Shoot(Game::InputAI& ai, std::int32_t damage = 1000) {
        arena.Fire(ai.GetTransform().Position() + glm::vec3(0, 0.9f, 0), ai.GetTransform(), damage);
        arena.Step(2);
    }
    /// The enemies out that are still active, in the spawner's order.
    std::vector<Game::InputAI*> Out() const {
        // A killed clone spawned again stands in the list twice.
        std::vector<Game::InputAI*> out;
        for (const auto& ai : spawner->aiList) {
            Game::InputAI* enemy = ai.TryGet();
            if (enemy && enemy->Object().ActiveSelf() &&
                std::find(out.begin(), out.end(), enemy) == out.end())
                out.push_back(enemy);
        }
        return out;
    }
    /// The names of the presets of the active enemies out, in spawn order.
    std::string OutNames() const {
        std::string names;
        for (const Game::InputAI* ai : Out())
            names += ai->myPreset->name;
        return names;
    }
    /// The active pickups of kind P lying under the spawner.
    template <class P>
    std::vector<Dropped> Drops() const {
        std::vector<Dropped> found;
        for (const Engine::Transform* child : spawner->GetTransform().Children()) {
            const Engine::SceneObject& drop = child->Object();
            if (!drop.ActiveSelf())
                continue;
            if (const P* pickup = drop.GetComponentInChildren<P>())
                found.push_back({child->Position(), Amount(*pickup)});
        }
        return found;
    }
    std::vector<std::string> Lines(const std::string& prefix) const { return arena.Lines(prefix); }
    void Step(int frames = 1) { arena.Step(frames); }
    void StepSeconds(float seconds) {
        Step(static_cast<int>(seconds / EnemyTests::ArenaRig::kFrame + 0.5f));
    }

    EnemyTests::ArenaRig arena;
    std::vector<Game::EnemyPreset> presets;
    std::vector<Game::EnemyPreset*> presetPtrs;
    Game::LevelSettings levels;
    const Engine::Template* money = nullptr;
    const Engine::Template* food = nullptr;
    const Engine::Template* puff = nullptr;
    const Engine::Template* combo = nullptr;
    Engine::SceneObject* barObject = nullptr;
    Engine::UiImage* barImage = nullptr;
    Game::EnemySpawner* spawner = nullptr;

private:
    bool armed_ = false;

    static std::int32_t Amount(const Game::PickupMoney& pickup) { return pickup.scoreAmount; }
    static std::int32_t Amount(const Game::PickupFood& pickup) { return pickup.valueAmount; }

    void MakePresets(int count) {
        presets.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            Game::EnemyPreset& preset = presets[static_cast<std::size_t>(i)];
            preset.name = std::string(1, static_cast<char>('A' + i % 26));
            preset.drop = 5 + i;
            preset.hp = 3;
            presetPtrs.push_back(&preset);
        }
    }
    void MakeTemplates() {
        Engine::TemplateRegistry& registry = arena.templates;
        puff = &registry.Add("Puff", [this](Engine::SceneObject& root) { Probe(root, "puff"); });
        combo = &registry.Add("Combo", [this](Engine::SceneObject& root) {
            Probe(root, "combo");
            root.AddComponent<Engine::WorldText>();
        });
        money = &registry.Add("Money", [this](Engine::SceneObject& root) {
            Probe(root, "money");
            auto& pickup = Child(root).AddComponent<Game::PickupMoney>();
            pickup.root = Engine::Ref(root.GetTransform());
            pickup.coinPrefab = puff;
            pickup.stats = &arena.stats;
        });
        food = &registry.Add("Food", [this](Engine::SceneObject& root) {
            Probe(root, "food");
            auto& pickup = Child(root).AddComponent<Game::PickupFood>();
            pickup.root = Engine::Ref(root.GetTransform());
            pickup.stats = &arena.stats;
        });
    }
    void Probe(Engine::SceneObject& root, const std::string& label) {
        root.AddComponent<PickupTests::AppearProbe>(arena.log, label);
    }
    Engine::SceneObject& Child(Engine::SceneObject& root) {
        Engine::SceneObject& child = root.Scene().CreateObject("Pickup", &root.GetTransform());
        if (armed_) {
            auto& trigger = child.AddComponent<Engine::Collider>();
            trigger.SetSphere(0.5f, {0, 0.5f, 0});
            trigger.isTrigger = true;
        }
        return child;
    }
    void MakeBar() {
        barObject = &arena.rig.world.Create("EnemyBar");
        barImage = &barObject->AddComponent<Engine::UiImage>();
        barImage->type = Engine::ImageType::Filled;
        barObject->AddComponent<Game::EnemyProgressBar>().image = Engine::Ref(*barImage);
    }
    void MakeSpawner() {
        Engine::SceneObject& object = arena.rig.world.Create("Spawner");
        object.SetActive(false);
        spawner = &object.AddComponent<Game::EnemySpawner>();
        spawner->enemyPrefab = arena.enemy;
        spawner->moneyPrefab = money;
        spawner->foodPrefab = food;
        spawner->puffPrefab = puff;
        spawner->comboPrefab = combo;
        spawner->levelSettings = &levels;
        spawner->stats = &arena.stats;
        spawner->onLevelCleared.AddPersistentListener(
            [this] { arena.log.push_back("onLevelCleared"); });
        object.SetActive(true);
    }
};

}  // namespace SpawnerTests
