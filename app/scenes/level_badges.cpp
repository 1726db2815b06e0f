/*
 * Keeps one numeral badge per grid slot over the item that belongs to it. OnAfterUpdate pairs
 * badge and detector by index, ItemOf picks the item placed in the slot or held out of it, and
 * Follow projects the item's corner to the screen and moves, fills or hides the badge.
 * AddLevelBadges creates badges and numerals in the order of slotList, hidden until an item is
 * found; the detector list has to keep that same order.
 */
#include "app/scenes/level_badges.h"

#include "app/scenes/ui_parts.h"
#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "game/grid/grid_spacer.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_grabber.h"
#include "game/grid/slot_item.h"

namespace App {
namespace {

constexpr glm::vec2 kBadgeSize{84.0f, 70.0f};
constexpr float kNumeralSize = 52.0f;
// Opaque, so that the white numeral keeps well over 4.5:1 whatever tile or model is behind it.
constexpr glm::vec4 kBadge{0.08f, 0.08f, 0.13f, 1.0f};
constexpr glm::vec4 kNumeralInk{1.0f, 1.0f, 1.0f, 1.0f};

// Touches the object only on a change, as this is called for the badges at every update.
void ShowBadge(Engine::UiRect& badge, bool shown) {
    if (badge.Object().ActiveSelf() != shown)
        badge.Object().SetActive(shown);
}

}  // namespace

void LevelBadges::OnAfterUpdate() {
    const auto* ui = World().GetSystem<Engine::UiSystem>();
    if (!ui || !grid || !canvas)
        return;
    const float scale = canvas->ScaleFactor(ui->ScreenSize());
    for (std::size_t slot = 0; slot < badges.size(); ++slot) {
        // A slot beyond the detector list, or with an empty reference, counts as having no item,
        // which hides its badge.
        const Game::SlotDetector* detector =
            slot < grid->detectorList.size() ? grid->detectorList[slot].TryGet() : nullptr;
        Follow(slot, detector != nullptr ? ItemOf(*detector) : nullptr, scale);
    }
}

const Game::SlotItem* LevelBadges::ItemOf(const Game::SlotDetector& slot) const {
    if (const Game::SlotItem* placed = slot.item.TryGet())
        return placed;
    // An item in the player's hand is out of its slot, which stays kept for it.
    const Game::SlotGrabber* hand = grabber.TryGet();
    const Game::SlotItem* held = hand != nullptr ? hand->selected.TryGet() : nullptr;
    // The held item still refers to the slot it came from; comparing addresses gives it to that
    // slot's badge alone.
    return held != nullptr && held->slot.TryGet() == &slot ? held : nullptr;
}

void LevelBadges::Follow(std::size_t slot, const Game::SlotItem* item, float scale) {
    Engine::UiRect* badge = badges[slot].TryGet();
    if (badge == nullptr)
        return;
    const Engine::Camera* camera = Engine::Camera::Main().TryGet();
    const bool shown = camera != nullptr && item != nullptr && item->Object().ActiveInHierarchy();
    const glm::vec3 seen =
        shown ? camera->WorldToScreen(item->GetTransform().TransformPoint(kCorner)) : glm::vec3(0);
    // Hides it too when z is not positive, the corner then not being in front of the camera.
    ShowBadge(*badge, shown && seen.z > 0.0f);
    if (!shown || seen.z <= 0.0f)
        return;
    // From window pixels to canvas units: at a scale of 2, the pixel (400, 300) becomes (200,
    // 150).
    badge->anchoredPosition = glm::vec2(seen) / scale;
    // Rewritten at each update, so a changed level shows without an event.
    if (Engine::UiText* numeral = numerals[slot].TryGet())
        numeral->text = Numeral(item->level);
}

LevelBadges& AddLevelBadges(Engine::SceneObject& mergeRoot, Engine::SceneObject& canvas,
                            Game::GridSpacer& grid, Game::SlotGrabber& grabber) {
    // On an area over the whole window, so that the badges' positions are window positions.
    Engine::SceneObject& area =
        Ui::AddPanel(mergeRoot, "Level Badges", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    area.GetComponent<Engine::UiRect>()->SetStretch();
    auto& badges = area.AddComponent<LevelBadges>();
    badges.grid = Engine::Ref(grid);
    badges.grabber = Engine::Ref(grabber);
    // `canvas` must carry its Canvas component already.
    badges.canvas = Engine::Ref(*canvas.GetComponent<Engine::Canvas>());
    for (std::size_t slot = 0; slot < grid.slotList.size(); ++slot) {
        const std::string name = "Level Badge " + std::to_string(slot);
        Engine::SceneObject& badge =
            Ui::AddPanel(area, name, {0.0f, 0.0f}, {0.0f, 0.0f}, kBadgeSize, kBadge);
        Engine::UiText& numeral = Ui::AddText(badge, name + " Text", kNumeralSize, "", kNumeralInk);
        badges.badges.emplace_back(*badge.GetComponent<Engine::UiRect>());
        badges.numerals.emplace_back(numeral);
        badge.SetActive(false);
    }
    return badges;
}

}  // namespace App
