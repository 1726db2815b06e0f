#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace Game {
class GridSpacer;
class SlotDetector;
class SlotGrabber;
class SlotItem;
}  // namespace Game

namespace App {

/// Each item on the grid shows its level as a numeral ("1" for the lowest) on a dark badge at
/// its front corner. The badges are interface texts that follow the items on screen, apart from
/// the items' models, so that they keep their size and contrast at every window shape and whatever
/// the models look like.
class LevelBadges : public Engine::Component {
public:
    /// Where on an item the badge's middle sits, in the item's own space: its front right corner.
    static constexpr glm::vec3 kCorner{0.3f, -0.2f, -0.3f};

    Engine::Ref<Game::GridSpacer> grid;
    Engine::Ref<Game::SlotGrabber> grabber;
    Engine::Ref<Engine::Canvas> canvas;
    /// One badge per slot, in the grid's order, and its numeral.
    std::vector<Engine::Ref<Engine::UiRect>> badges;
    std::vector<Engine::Ref<Engine::UiText>> numerals;

    /// The numeral an item of `level` shows.
    static std::string Numeral(int level) { return std::to_string(level + 1); }

    void OnAfterUpdate() override;

private:
    /// The item in the slot, or the one in the player's hand that the slot is kept for.
    const Game::SlotItem* ItemOf(const Game::SlotDetector& slot) const;
    /// Places the slot's badge over `item`, or hides it for none.
    void Follow(std::size_t slot, const Game::SlotItem* item, float scale);
};

/// The badges under `mergeRoot` (the merge phase's interface, on `canvas`) for `grid`'s slots,
/// following an item in `grabber`'s hand too.
LevelBadges& AddLevelBadges(Engine::SceneObject& mergeRoot, Engine::SceneObject& canvas,
                            Game::GridSpacer& grid, Game::SlotGrabber& grabber);

}  // namespace App
