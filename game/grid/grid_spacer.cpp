/*
 * Lays out the slots, fills them from the saved inventory and sells new items into them. OnCreate
 * loads the stats and collects the detectors, and OnStart then rebuilds the items, so both the
 * inventory and `detectorList` must be ready by that time. Rebuilding and buying share SpawnItem
 * to make an item and SetSlotItem to hand it over, which also mirrors it into the inventory.
 */
#include "game/grid/grid_spacer.h"

#include <stdexcept>
#include <string>

#include "engine/core/editor_actions.h"
#include "engine/core/required.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_item.h"
#include "game/stats/player_stats.h"
#include "toolkit/utility/wrapping.h"

namespace Game {

namespace {

// How the item shown differs from the saved entry it was made from; empty when it does not.
std::string Mended(const PlayerStats::ItemData& entry, const SlotItem* item) {
    if (entry.type == FoodType::EMPTY)
        return {};
    const std::string saved = "food type " + std::to_string(static_cast<int>(entry.type));
    if (item == nullptr)
        return saved + ", dropped";
    // An unknown type is made from the drink template. If that template carries DRINK, a saved
    // type 7 reads "food type 7, shown as food type 2".
    if (item->type != entry.type)
        return saved + ", shown as food type " + std::to_string(static_cast<int>(item->type));
    // SetLevel stops at the highest level, so a saved level 9 on an item with five looks reads
    // "level 9, shown as 4".
    if (item->level != entry.level)
        return "level " + std::to_string(entry.level) + ", shown as " + std::to_string(item->level);
    return {};
}

}  // namespace

void GridSpacer::OnCreate() {
    Stats().Load();
    GetSlots();
}

void GridSpacer::SetPositions() {
    // Zero columns would divide by zero below.
    if (columns < 1)
        throw std::invalid_argument("GridSpacer: columns must be at least 1");
    for (std::size_t i = 0; i < slotList.size(); ++i) {
        // With 4 columns, slot 6 gets c = 2 and r = 1; at scaling 2 and unit spacing it sits at
        // (4, 2, 2).
        const auto c = static_cast<float>(static_cast<std::int32_t>(i) % columns);
        const auto r = static_cast<float>(static_cast<std::int32_t>(i) / columns);
        Engine::Transform& slot = slotList[i].Get();
        slot.LocalPosition(
            glm::vec3(scaling * (spacing.x * c), spacing.y * scaling, scaling * (spacing.z * r)));
        slot.LocalScale(glm::vec3(scaling));
    }
}

SlotDetector* GridSpacer::FirstActiveDetector(std::size_t slot) const {
    return slotList.at(slot)->Object().GetComponentInChildren<SlotDetector>();
}

void GridSpacer::GetSlots() {
    // Starting afresh keeps a repeated run, as from the editor command, from listing detectors
    // twice.
    detectorList.clear();
    for (std::size_t i = 0; i < slotList.size(); ++i) {
        if (SlotDetector* detector = FirstActiveDetector(i)) {
            // The index is the position in `slotList`, and it names the inventory entry this
            // detector writes to.
            detector->slotIndex = static_cast<std::int32_t>(i);
            detector->grid = Engine::Ref<GridSpacer>(*this);
            detectorList.emplace_back(*detector);
        }
    }
}

void GridSpacer::SlotsFromInventory() {
    for (std::size_t i = 0; i < detectorList.size(); ++i) {
        SlotDetector* detector = FirstActiveDetector(i);
        if (detector == nullptr)
            continue;
        const PlayerStats::ItemData entry = Stats().inventory.at(i);
        SlotItem* item = SpawnItem(entry.type, entry.level);
        // The save is compared with the item actually made, so a type or level that could not be
        // shown as saved is noted and not silently replaced.
        if (const std::string mended = Mended(entry, item); !mended.empty())
            Stats().NoteRepaired("slot " + std::to_string(i) + ": " + mended);
        detector->SetSlotItem(item);
        if (item != nullptr)
            item->GetTransform().LocalScale(glm::vec3(1.0f));
    }
}

SlotItem* GridSpacer::SpawnItem(FoodType type, std::int32_t level) {
    if (type == FoodType::EMPTY)
        return nullptr;
    const Engine::Template* source = type == FoodType::SOLID ? foodPrefab : drinkPrefab;
    Engine::SceneObject& clone =
        Scene().Clone(Engine::Required(source, "GridSpacer", Object(), "item template"));
    // Only the clone's root is searched, so a SlotItem on a child does not count.
    SlotItem* item = clone.GetComponent<SlotItem>();
    if (item == nullptr) {
        throw Engine::MissingReferenceError("GridSpacer: template " + source->Name() +
                                            " has no SlotItem on its root");
    }
    item->SetLevel(level);
    return item;
}

void GridSpacer::Buy(FoodType type) {
    PlayerStats& money = Stats();
    // A score equal to the price is enough: 200 at price 200 leaves 0. When money and space are
    // both lacking, only onNoMoney is raised.
    if (money.score < price) {
        onNoMoney.Invoke();
        return;
    }
    // The free slot is looked for before the money is taken, so a full grid costs nothing.
    SlotDetector* freeSlot = nullptr;
    for (const auto& detector : detectorList) {
        // IsFree, not IsEmpty: a slot whose item is in the player's hand is empty but kept for
        // that item.
        if (detector->IsFree()) {
            freeSlot = &detector.Get();
            break;
        }
    }
    if (freeSlot == nullptr) {
        onNoSpace.Invoke();
        return;
    }
    money.SetScore(Veltro::Utility::WrappingSub(money.score, price));
    // The slot is empty, so the item is placed and not merged. onPurchase comes last, when money
    // and grid are both up to date.
    freeSlot->SetSlotItem(SpawnItem(type, 0));
    onPurchase.Invoke();
}

PlayerStats& GridSpacer::Stats() const {
    return Engine::Required(stats, "GridSpacer", Object(), "PlayerStats");
}

bool GridSpacer::RunEditorCommand(std::string_view command) {
    return Engine::RunEditorAction(command, {{"GetSlots", [this] { GetSlots(); }},
                                             {"BuyFood", [this] { BuyFood(); }},
                                             {"BuyDrink", [this] { BuyDrink(); }}});
}

}  // namespace Game
