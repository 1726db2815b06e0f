#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/flow/keepsakes.h"
#include "game/grid/item_names.h"

namespace App {

/// Every kind and level of item as a card: those made in this save in their kind's colour with
/// their name, the rest as dark silhouettes named "???". Opened over a panel, which it hides, and
/// closed back to it.
class CollectionPage : public Engine::Component {
public:
    /// What a card shows for an item not made yet.
    static constexpr const char* kUnknownName = "???";

    /// One card: its picture and its name.
    struct Card {
        Game::FoodType type = Game::FoodType::EMPTY;
        std::int32_t level = 0;
        Engine::Ref<Engine::UiImage> picture;
        Engine::Ref<Engine::UiText> name;
    };

    Engine::Ref<Game::Keepsakes> keepsakes;
    const Game::ItemNames* names = nullptr;
    /// The page's root, shown while open.
    Engine::Ref<Engine::SceneObject> page;
    std::vector<Card> cards;

    /// Shows the page as the collection stands now, over `from`, which it hides until Close.
    void Open(Engine::SceneObject& from);
    /// Hides the page and shows the panel it was opened from again.
    void Close();
    /// Hides the page, showing nothing in its place (the game resumed under it).
    void Dismiss();
    bool IsOpen() const { return page && page->ActiveSelf(); }

private:
    void Refresh();
    Engine::Ref<Engine::SceneObject> from_;
};

/// The page on `canvas` (hidden), with a card per kind and level that `names` names.
CollectionPage& AddCollectionPage(Engine::SceneObject& canvas, Game::Keepsakes& keepsakes,
                                  const Game::ItemNames& names);

/// Makes `open`, a button on `panel`, open the page over that panel.
void OpenCollectionFrom(CollectionPage& collection, Engine::Button& open,
                        Engine::SceneObject& panel);

}  // namespace App
