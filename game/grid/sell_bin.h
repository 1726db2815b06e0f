#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Game {

class GridSpacer;
class PlayerStats;
class SlotItem;

/// A bin beside the grid that buys items back: an item dropped onto it (its collider, found by
/// the SlotGrabber) is sold for half of what it cost, a level-L item having taken 2^L purchases
/// at the grid's price. It never takes the last item of a grid whose money, the sale included,
/// cannot buy another, so a player can never be left with nothing to fight with.
class SellBin : public Engine::Component {
public:
    PlayerStats* stats = nullptr;
    /// Gives the price of a purchase.
    GridSpacer* grid = nullptr;
    /// Raised after a sale, once the money is paid; `lastSale` holds what it paid.
    Engine::Event onSold;
    /// Raised when an item is refused; it goes back to its slot.
    Engine::Event onRefused;
    std::int32_t lastSale = 0;

    /// Half of 2^level purchases at `price`, saturating; nothing for a negative level.
    static std::int32_t SaleValue(std::int32_t level, std::int32_t price);
    /// False for the last item on the grid when the money with the sale stays below the price.
    /// The item must be out of its slot (held), as a dragged item is.
    bool CanSell(const SlotItem& item) const;
    /// Sells a held item: pays, destroys it, saves the stats, raises onSold and returns true; or
    /// raises onRefused and returns false, leaving the item to its caller.
    bool Sell(SlotItem& item);
};

}  // namespace Game
