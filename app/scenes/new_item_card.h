#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_text.h"
#include "game/flow/keepsakes.h"
#include "game/grid/food_type.h"
#include "game/grid/item_names.h"

namespace Game {
class GridSpacer;
}  // namespace Game

namespace App {

/// The first time each kind and level of item is made in this save, a card over the board names
/// it ("New: Burger!") for a moment. It takes no pointer, so the grid plays on under it.
class NewItemCard : public Engine::Component {
public:
    static constexpr float kShowSeconds = 1.2f;

    Engine::Ref<Engine::UiText> label;
    Engine::Ref<Game::Keepsakes> keepsakes;
    const Game::ItemNames* names = nullptr;

    /// Marks the item as made; the first time, shows its card.
    void See(Game::FoodType type, std::int32_t level);
    bool Showing() const { return showLeft_ > 0.0f; }

    void OnUpdate() override;

private:
    void Show(bool shown);
    float showLeft_ = 0.0f;
};

/// The card on `root` and its wiring to every purchase and merge of `grid`.
NewItemCard& AddNewItemCard(Engine::SceneObject& root, Game::GridSpacer& grid,
                            Game::Keepsakes& keepsakes, const Game::ItemNames& names);

}  // namespace App
