#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/grid/food_type.h"

namespace Engine {
class Template;
}

namespace Game {

class PlayerStats;
class SlotDetector;
class SlotItem;

/// The merge grid as a whole: lays out the slots, rebuilds the items from the saved inventory
/// when the scene starts, and sells new level-0 items into the first free slot.
class GridSpacer : public Engine::Component {
public:
    std::int32_t price = 200;
    std::int32_t columns = 4;
    glm::vec3 spacing{1.0f, 1.0f, 1.0f};
    float scaling = 1.0f;
    /// The slot transforms in slot order; entry i mirrors inventory entry i.
    std::vector<Engine::Ref<Engine::Transform>> slotList;
    std::vector<Engine::Ref<SlotDetector>> detectorList;
    const Engine::Template* foodPrefab = nullptr;
    const Engine::Template* drinkPrefab = nullptr;
    PlayerStats* stats = nullptr;
    Engine::Event onNoMoney;
    Engine::Event onPurchase;
    Engine::Event onNoSpace;

    void OnCreate() override;
    void OnStart() override { SlotsFromInventory(); }
    void OnEdited() override { SetPositions(); }

    /// Rows of `columns` slots along x, rows following each other along +z, all at one height.
    void SetPositions();
    void BuyFood() { Buy(FoodType::SOLID); }
    void BuyDrink() { Buy(FoodType::DRINK); }
    /// A new item at the scene's root with the template's pose; none for EMPTY. Any kind other
    /// than SOLID is made from the drink template.
    SlotItem* SpawnItem(FoodType type, std::int32_t level);

    /// The commands offered in the editor: "GetSlots", "BuyFood", "BuyDrink".
    bool RunEditorCommand(std::string_view command);

private:
    void GetSlots();
    void SlotsFromInventory();
    void Buy(FoodType type);
    SlotDetector* FirstActiveDetector(std::size_t slot) const;
    /// `stats`; throws MissingReferenceError when it is not set.
    PlayerStats& Stats() const;
};

}  // namespace Game
