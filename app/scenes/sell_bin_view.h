#pragma once

#include "app/scenes/content.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_text.h"
#include "game/grid/sell_bin.h"

namespace Game {
class GridSpacer;
}

namespace App {

/// The sell bin beside the grid and the money that flies from it to the money label.
struct SellBinView {
    Game::SellBin& bin;
    /// "+$100" on its way to the money label after a sale; hidden between sales.
    Engine::UiText& flyingMoney;
};

/// A bin at the grid's front left corner, under `gridObject`, whose collider takes dropped
/// items; each sale sends its money flying in `mergeRoot` to the money label and plays the
/// purchase sound, a refusal the sound of a refused purchase.
SellBinView AddSellBin(Engine::SceneObject& gridObject, Engine::SceneObject& mergeRoot,
                       Content& content, Game::GridSpacer& grid);

}  // namespace App
