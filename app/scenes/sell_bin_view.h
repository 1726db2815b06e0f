#pragma once

#include "app/scenes/content.h"
#include "app/scenes/ui_parts.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_text.h"
#include "game/grid/sell_bin.h"

namespace Game {
class GridSpacer;
}

namespace Engine {
class UiRect;
}

namespace App {

/// Stands the bin on the floor where the grid camera sees it in the middle of `slot`, a window
/// rectangle that the layout keeps clear of the board and the buttons in every window shape. It
/// moves only while the grid is at rest under that camera, so the bin travels with the grid in
/// the phase changes; a resize places it again.
class SellBinPlace : public Engine::Component {
public:
    Engine::Ref<Engine::UiRect> slot;

    void OnAfterUpdate() override;
};

/// The sell bin beside the grid and the money that flies from it to the money label.
struct SellBinView {
    Game::SellBin& bin;
    /// "+$100" on its way to the money label after a sale; hidden between sales.
    Engine::UiText& flyingMoney;
    /// The window rectangle the bin and its "SELL" label keep to.
    Engine::SceneObject& slot;
};

/// A bin beside the board, under `gridObject`, whose collider takes dropped
/// items; each sale sends its money flying in `mergeRoot` to the money label and plays the
/// purchase sound, a refusal the sound of a refused purchase.
SellBinView AddSellBin(Engine::SceneObject& gridObject, Engine::SceneObject& mergeRoot,
                       Content& content, Game::GridSpacer& grid);

}  // namespace App
