/*
 * Announces an item for a moment when Keepsakes::Make answers true for its type and level. Merges
 * in the grid's slots and purchases both lead through SeeItemIn to See, which sets the text and
 * starts a countdown that OnUpdate runs down before hiding the card. AddNewItemCard needs the
 * slots and the grid's GridFeedback in place beforehand.
 */
#include "app/scenes/new_item_card.h"

#include "app/scenes/merge_feedback.h"
#include "app/scenes/ui_parts.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/grid/grid_spacer.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_item.h"

namespace App {
namespace {

constexpr glm::vec4 kCardInk{1.0f, 0.86f, 0.36f, 1.0f};
// Portrait: over the board, under the tutorial's hints. Landscape: at the top between the
// money and the pause button, below the level bar that holds the top of the middle there.
constexpr Ui::Place kCardPortrait{{0.5f, 1.0f}, {0.0f, -390.0f}, {760.0f, 120.0f}};
constexpr Ui::Place kCardLandscape{{0.5f, 1.0f}, {0.0f, -230.0f}, {760.0f, 120.0f}};

// An empty slot is passed over, so an event that leaves none behind is harmless.
void SeeItemIn(NewItemCard& card, const Game::SlotDetector& slot) {
    if (const Game::SlotItem* item = slot.item.TryGet())
        card.See(item->type, item->level);
}

}  // namespace

void NewItemCard::See(Game::FoodType type, std::int32_t level) {
    Game::Keepsakes* kept = keepsakes.TryGet();
    // Make runs before the name is looked up, so the item is handed to the keepsakes even when no
    // card can be shown.
    if (kept == nullptr || !kept->Make(type, level))
        return;
    const std::string name = names != nullptr ? names->Of(type, level) : std::string();
    if (label && !name.empty()) {
        label->text = "New: " + name + "!";
        Show(true);
        // A second new item replaces the text and starts the full time again.
        showLeft_ = kShowSeconds;
    }
}

void NewItemCard::Show(bool shown) {
    // The label's parent is its backing, so text and panel appear and vanish together.
    if (label)
        label->GetTransform().Parent()->Object().SetActive(shown);
}

void NewItemCard::OnUpdate() {
    // Zero or less means that no card is up, so Show(false) runs once, on the frame that crosses
    // zero.
    if (showLeft_ <= 0.0f)
        return;
    showLeft_ -= World().Time().DeltaTime();
    if (showLeft_ <= 0.0f)
        Show(false);
}

NewItemCard& AddNewItemCard(Engine::SceneObject& root, Game::GridSpacer& grid,
                            Game::Keepsakes& keepsakes, const Game::ItemNames& names) {
    Engine::UiText& text =
        Ui::AddBackedText(root, "New Item Card", kCardPortrait.anchor, kCardPortrait.position,
                          kCardPortrait.size, 64.0f, "", kCardInk);
    Engine::SceneObject& back = text.GetTransform().Parent()->Object();
    Ui::PlaceByShape(back, kCardPortrait, kCardLandscape);
    back.SetActive(false);
    auto& card = root.AddComponent<NewItemCard>();
    card.label = Engine::Ref(text);
    card.keepsakes = Engine::Ref(keepsakes);
    // A plain pointer: the names must outlive the card.
    card.names = &names;
    const Engine::Ref<NewItemCard> ref(card);
    for (const Engine::Ref<Engine::Transform>& slotTransform : grid.slotList) {
        // The detector sits on the first child of each slot's transform. Only slots listed now are
        // wired.
        Game::SlotDetector& slot =
            *slotTransform->Child(0).Object().GetComponent<Game::SlotDetector>();
        slot.onMerge.AddPersistentListener(ref, [&card, &slot] { SeeItemIn(card, slot); });
    }
    // A purchase reports itself once its item is in the slot that took an item last.
    auto& feedback = *grid.Object().GetComponent<GridFeedback>();
    grid.onPurchase.AddPersistentListener(ref, [&card, &feedback] {
        if (const Game::SlotDetector* slot = feedback.lastPlaced.TryGet())
            SeeItemIn(card, *slot);
    });
    return card;
}

}  // namespace App
