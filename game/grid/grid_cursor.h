#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/focus_target.h"

namespace Game {

class GridSpacer;
class SellBin;
class SlotDetector;
class SlotGrabber;

/// The merge grid without a pointer: a cursor the keys, the d-pad or the stick move from slot
/// to slot and onto the bin, as they look on screen. Enter (or A) on a slot lifts its item; the
/// item rides over the cursor, and a second press drops it there (placed, merged or sent home)
/// or, on the bin, offers it for sale. A move off the grid's edge goes on to the screen's other
/// buttons, and leaving the grid with an item in hand puts it back.
class GridCursor : public Engine::Component, public Engine::FocusTarget {
public:
    Engine::Ref<GridSpacer> grid;
    Engine::Ref<SlotGrabber> grabber;
    Engine::Ref<SellBin> bin;

    /// The slot under the cursor (an index of the grid's detectors); the detectors' count is the
    /// bin.
    std::size_t at = 0;

    bool CanFocus() const override;
    Engine::PixelRect FocusRect() const override;
    void Submit() override;
    bool MoveWithin(Engine::FocusMove move) override;
    void FocusChanged(bool focused) override;

    /// Whether the cursor is on the bin.
    bool OnBin() const;

private:
    /// Each place's middle in the world: the slots in the grid's order, then the bin when it is
    /// in use.
    std::vector<glm::vec3> Places() const;
    std::optional<glm::vec2> OnScreen(glm::vec3 point) const;
    SlotDetector* SlotAt(std::size_t index) const;
};

}  // namespace Game
