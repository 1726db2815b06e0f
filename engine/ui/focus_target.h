#pragma once

#include "engine/ui/pixel_rect.h"

namespace Engine {

/// The four ways the keys, the d-pad and the left stick move the focus.
enum class FocusMove { Up, Down, Left, Right };

/// Something the focus can rest on and act on without a pointer: a button, a tab, a slider, a
/// cursor over a board. Components implement it; a FocusGroup lists them in their order.
class FocusTarget {
public:
    virtual ~FocusTarget() = default;

    /// Whether the focus may rest here now (shown, and usable).
    virtual bool CanFocus() const = 0;
    /// Where the focus ring goes, in window pixels.
    virtual PixelRect FocusRect() const = 0;
    /// Enter, Space or a gamepad's A on the focused target.
    virtual void Submit() = 0;
    /// A move the target makes itself (a slider's step, a cursor inside a board); false passes
    /// it on to the group, which moves the focus to a neighbour.
    virtual bool MoveWithin(FocusMove move) {
        (void)move;
        return false;
    }
    /// The focus arrived (true) or left (false).
    virtual void FocusChanged(bool focused) { (void)focused; }
};

}  // namespace Engine
