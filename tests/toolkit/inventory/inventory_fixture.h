/*
 * Gives the inventory tests a ready-made set of item definitions with an inventory, comparable
 * snapshots of slots, and a recorder for slot callbacks. A test changes the Shop's inventory,
 * takes snapshots with Show() or ShowAll() and compares them by value, so a failure prints names,
 * ids and amounts. CallbackLog is attached to slots by Watch() and collects text lines in the
 * order the callbacks ran.
 */
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "toolkit/inventory/inventory_object.h"
#include "toolkit/inventory/inventory_slot.h"
#include "toolkit/inventory/item_database_object.h"
#include "toolkit/inventory/item_object.h"

namespace InventoryTest {

using namespace Veltro::InventorySystem;

/// A database of three definitions (0 "Apple": stackable food, 1 "Sword": a monster that does
/// not stack, 2 "Potion": a stackable health potion) and a 24-slot inventory using it.
struct Shop {
    ItemObject apple;
    ItemObject sword;
    ItemObject potion;
    // The database and the inventory hold raw pointers to sibling members, so a Shop must stay
    // where it was built: a copy would still point into the original.
    ItemDatabaseObject database;
    InventoryObject inventory;

    Shop() {
        Define(apple, "Apple", true, ItemType::Food);
        Define(sword, "Sword", false, ItemType::Monster);
        Define(potion, "Potion", true, ItemType::HealthPotion);
        database.name = "Items";
        database.ItemObjects = {&apple, &sword, &potion};
        // Called once the list is complete. Tests rely on ids that equal the list positions: Apple
        // 0, Sword 1, Potion 2.
        database.OnEdited();
        inventory.name = "Bag";
        inventory.database = &database;
        inventory.savePath = "/bag.inventory";
        // Each slot has a database pointer of its own, apart from the inventory's, and swapping
        // held items needs it.
        for (InventorySlot& slot : inventory.GetSlots()) {
            slot.database = &database;
        }
    }

    // at() throws std::out_of_range for a bad index.
    InventorySlot& Slot(std::size_t i) { return inventory.GetSlots().at(i); }

private:
    static void Define(ItemObject& item, const char* itemName, bool stacks, ItemType kind) {
        item.name = itemName;
        item.stackable = stacks;
        item.type = kind;
    }
};

/// What a slot shows: its item's name and id and its amount.
struct Shown {
    std::string name;
    std::int32_t id = -1;
    std::int32_t amount = 0;
    bool operator==(const Shown&) const = default;
};

inline Shown Show(const InventorySlot& slot) {
    return {slot.item ? slot.item->Name : "<none>", slot.ItemId(), slot.amount};
}

inline std::vector<Shown> ShowAll(const InventoryObject& inventory) {
    std::vector<Shown> shown;
    for (const InventorySlot& slot : inventory.GetSlots()) {
        shown.push_back(Show(slot));
    }
    return shown;
}

/// Records every slot callback as "before <slot> <id> <amount>" / "after ...".
struct CallbackLog {
    std::vector<std::string> lines;

    // Replaces callbacks the slot had before. The callbacks keep a pointer to this log, so the log
    // must neither move nor die while the slot can still be updated.
    void Watch(InventorySlot& slot, const std::string& label) {
        slot.onBeforeUpdated = [this, label](InventorySlot& s) { Add("before", label, s); };
        slot.onAfterUpdated = [this, label](InventorySlot& s) { Add("after", label, s); };
    }

private:
    // Reads the slot at the moment of the call, so the lines reveal whether a callback saw the old
    // or the new contents.
    void Add(const char* when, const std::string& label, const InventorySlot& slot) {
        lines.push_back(std::string(when) + " " + label + " " + std::to_string(slot.ItemId()) +
                        " " + std::to_string(slot.amount));
    }
};

// GoogleTest finds this overload through the namespace of Shown, so it has to stay beside that
// type.
inline void PrintTo(const Shown& shown, std::ostream* os) {
    *os << "{" << shown.name << ", " << shown.id << ", x" << shown.amount << "}";
}

}  // namespace InventoryTest
