#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Veltro::InventorySystem {

/// The saved record of one item: the name of the definition it was made from and that
/// definition's position in the database. Items are shared objects: two slots may hold the same
/// one, and a file that stores it once gives it back to both slots.
struct Item {
    std::string Name;
    /// Below 0 means "no item".
    std::int32_t Id = -1;
};

using ItemPtr = std::shared_ptr<Item>;

/// A fresh "no item".
inline ItemPtr MakeEmptyItem() {
    return std::make_shared<Item>();
}

}  // namespace Veltro::InventorySystem
