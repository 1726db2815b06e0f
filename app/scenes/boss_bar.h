#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/grid/item_names.h"

namespace Game {
class EnemyPreset;
class EnemySpawner;
class InputAI;
}  // namespace Game

namespace App {

/// On a boss level, the boss's name over a bar of its health, from the arena's opening (full
/// while it has not come out yet) until it falls.
class BossBar : public Engine::Component {
public:
    Engine::Ref<Game::EnemySpawner> spawner;
    const Game::ItemNames* names = nullptr;
    /// The bar's back, which shows and hides it; its fill and the name over it.
    Engine::Ref<Engine::SceneObject> bar;
    Engine::Ref<Engine::UiImage> fill;
    Engine::Ref<Engine::UiText> label;

    void OnUpdate() override;

private:
    const Game::EnemyPreset* BossOfLevel() const;
    /// The boss's share of its hit points left: 1 before it is out, 0 once it has fallen.
    float Health(const Game::EnemyPreset& boss) const;
};

/// The bar under `enemyBar` (the enemies' bar), following `spawner`'s levels.
BossBar& AddBossBar(Engine::SceneObject& enemyBar, Game::EnemySpawner& spawner,
                    const Game::ItemNames& names);

}  // namespace App
