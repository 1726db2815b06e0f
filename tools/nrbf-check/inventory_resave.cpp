// Loads an inventory file into an inventory asset of 24 slots, authored as the one that wrote the
// golden inventory (slot 0 takes food, slot 2 monsters and food), and writes it back through the
// inventory's own save:
//   inventory_resave IN OUT
// The interoperability test hands OUT to Mono, which must see the inventory IN held, with an item
// shared by two slots still one object.

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/platform/paths.h"
#include "toolkit/inventory/inventory_object.h"

namespace {

using Veltro::InventorySystem::InventoryObject;
using Veltro::InventorySystem::ItemType;

// The inventory names its file relative to the persistent data folder.
void PointAt(InventoryObject& inventory, const std::filesystem::path& file) {
    const std::filesystem::path absolute = std::filesystem::absolute(file);
    Engine::Paths::SetPersistentDataPath(absolute.parent_path());
    // Appended rather than "/" + name: GCC 12 at -O3 warns falsely about the insert that
    // operator+ makes of the latter.
    inventory.savePath = std::string("/").append(absolute.filename().string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: inventory_resave IN OUT\n";
        return 2;
    }
    try {
        if (!std::filesystem::is_regular_file(argv[1])) {
            throw std::runtime_error(std::string("no file ") + argv[1]);
        }
        InventoryObject inventory;
        inventory.name = "Inventory";
        inventory.GetSlots().at(0).AllowedItems = {ItemType::Food};
        inventory.GetSlots().at(2).AllowedItems = {ItemType::Monster, ItemType::Food};
        PointAt(inventory, argv[1]);
        inventory.Load();
        PointAt(inventory, argv[2]);
        inventory.Save();
    } catch (const std::exception& error) {
        std::cerr << "inventory_resave: " << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
