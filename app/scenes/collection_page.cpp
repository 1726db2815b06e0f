/*
 * Builds a hidden page of item cards once, then only recolours and renames them each time it is
 * opened. The cards keep refs to their picture and label, and opening compares each card's type
 * and level with the keepsakes before the page is shown. The panel that opened it is remembered,
 * so that closing can bring it back. The item names are held by plain pointer and must outlive the
 * page.
 */
#include "app/scenes/collection_page.h"

#include <string>

#include "app/scenes/merge_feedback.h"
#include "app/scenes/ui_parts.h"
#include "engine/core/transform.h"

namespace App {
namespace {

// Five cards a row, food in the upper two rows and drinks in the lower two: one layout that fits
// the 1080 units of a landscape window's height and of a portrait window's width.
constexpr int kPerRow = 5;
constexpr glm::vec2 kCardSize{196.0f, 196.0f};
// Leaves gaps of 8 units across and 10 down between cards. Five columns span 4 * 204 + 196 = 1012
// of the window's 1060 units, and four rows span 3 * 206 + 196 = 814 of its 990.
constexpr glm::vec2 kCardPitch{204.0f, 206.0f};
constexpr glm::vec2 kWindowSize{1060.0f, 990.0f};
constexpr glm::vec4 kCard{0.10f, 0.11f, 0.16f, 1.0f};
// Near the card's own colour: the shape shows, not what it is.
constexpr glm::vec4 kSilhouette{0.25f, 0.26f, 0.33f, 1.0f};
constexpr glm::vec4 kUnknownInk{0.74f, 0.75f, 0.80f, 1.0f};

// Builds the card blank, in the card's own colour and with an empty label; Refresh gives it its
// look. The name strip has the same colour as the card, so it does not show and only bounds the
// text.
CollectionPage::Card AddCard(Engine::SceneObject& window, Game::FoodType type, int level,
                             int index) {
    Engine::Scene& scene = window.Scene();
    // The 2 is the middle column of five, so it has to change with kPerRow. Index 7 is column 2 of
    // row 1, which puts it at x = 0 and y = -218 - 206 = -424.
    const glm::vec2 at{kCardPitch.x * (static_cast<float>(index % kPerRow) - 2.0f),
                       -218.0f - kCardPitch.y * static_cast<float>(index / kPerRow)};
    const std::string name = "Collection Card " + std::to_string(index);
    Engine::SceneObject& card =
        Ui::AddImage(scene, window, name, {{0.5f, 1.0f}, at, kCardSize}, kCard).Object();
    Engine::UiImage& picture = Ui::AddImage(scene, card, name + " Picture",
                                            {{0.5f, 1.0f}, {0.0f, -58.0f}, {96.0f, 96.0f}}, kCard);
    picture.sprite = type == Game::FoodType::SOLID ? Ui::FoodSprite() : Ui::DrinkSprite();
    Engine::UiImage& strip = Ui::AddImage(scene, card, name + " Name",
                                          {{0.5f, 0.0f}, {0.0f, 44.0f}, {188.0f, 80.0f}}, kCard);
    Engine::UiText& label = Ui::AddLabel(scene, strip.Object(), name + " Name Text", "", 30.0f);
    for (Engine::UiImage* image : {card.GetComponent<Engine::UiImage>(), &picture, &strip})
        image->raycastTarget = false;
    return {type, level, Engine::Ref(picture), Engine::Ref(label)};
}

}  // namespace

// The cards are refreshed while the page is still hidden, so it never appears with the state of an
// earlier opening. An item made while the page is open shows at the next Open.
void CollectionPage::Open(Engine::SceneObject& from) {
    from_ = Engine::Ref(from);
    from.SetActive(false);
    Refresh();
    page->SetActive(true);
}

void CollectionPage::Close() {
    Dismiss();
    if (Engine::SceneObject* back = from_.TryGet())
        back->SetActive(true);
    // Forgetting the panel keeps a second Close from showing it again. Dismiss alone leaves it
    // remembered, until the next Open replaces it.
    from_.Reset();
}

void CollectionPage::Dismiss() {
    if (Engine::SceneObject* shown = page.TryGet())
        shown->SetActive(false);
}

void CollectionPage::Refresh() {
    for (Card& card : cards) {
        // Without keepsakes each card counts as not made, so the page still opens, all
        // silhouettes.
        const bool made = keepsakes && keepsakes->Made(card.type, card.level);
        card.picture->color = made ? KindColour(card.type) : kSilhouette;
        card.name->text = made ? names->Of(card.type, card.level) : kUnknownName;
        card.name->color = made ? Ui::kText : kUnknownInk;
    }
}

CollectionPage& AddCollectionPage(Engine::SceneObject& canvas, Game::Keepsakes& keepsakes,
                                  const Game::ItemNames& names) {
    Engine::Scene& scene = canvas.Scene();
    Engine::SceneObject& page = Ui::AddCover(scene, canvas, "Collection", Ui::kShade).Object();
    Engine::SceneObject& window =
        Ui::AddImage(scene, page, "Collection Window", {{0.5f, 0.5f}, {0.0f, 0.0f}, kWindowSize},
                     Ui::kPanel)
            .Object();
    Engine::SceneObject& title =
        Ui::AddImage(scene, window, "Collection Title",
                     {{0.0f, 1.0f}, {330.0f, -62.0f}, {600.0f, 100.0f}}, glm::vec4(0.0f))
            .Object();
    Ui::AddLabel(scene, title, "Collection Title Text", "Collection", 72.0f);
    Engine::Button& close =
        Ui::AddButton(scene, window, "Collection Close", "Close",
                      {{1.0f, 1.0f}, {-170.0f, -62.0f}, {280.0f, 100.0f}}, Ui::kNeutral, 56.0f);
    auto& collection = page.AddComponent<CollectionPage>();
    collection.keepsakes = Engine::Ref(keepsakes);
    collection.names = &names;
    collection.page = Engine::Ref(page);
    // The number of cards so far is the next card's index, so the order of these loops is the
    // layout. With ten levels, food takes indices 0 to 9 (rows 0 and 1) and drinks 10 to 19 (rows
    // 2 and 3).
    for (const Game::FoodType type : {Game::FoodType::SOLID, Game::FoodType::DRINK}) {
        for (int level = 0; level < names.Levels(); ++level)
            collection.cards.push_back(
                AddCard(window, type, level, static_cast<int>(collection.cards.size())));
    }
    const Engine::Ref<CollectionPage> ref(collection);
    close.onClick.AddPersistentListener(ref, [ref] { ref->Close(); });
    page.SetActive(false);
    return collection;
}

void OpenCollectionFrom(CollectionPage& collection, Engine::Button& open,
                        Engine::SceneObject& panel) {
    const Engine::Ref<CollectionPage> ref(collection);
    const Engine::Ref<Engine::SceneObject> from(panel);
    open.onClick.AddPersistentListener(ref, [ref, from] { ref->Open(*from); });
}

}  // namespace App
