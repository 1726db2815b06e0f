/*
 * Turns the pointer's x position or a focus step into a value of 0..1 and mirrors it onto the fill
 * and the handle. Both paths change the value through SetValue, which raises onValueChanged. A
 * press sets dragging_, and OnUpdate then polls the pointer each frame until release or disabling
 * ends the drag.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

PixelRect Slider::FocusRect() const {
    const UiRect* rect = Object().GetComponent<UiRect>();
    return rect != nullptr ? rect->WorldRect() : PixelRect{};
}

void Slider::SetValue(float value) {
    // std::clamp would let NaN through, so a non-finite input falls back to the current value and
    // the check below returns without an event.
    const float clamped = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : value_;
    if (clamped == value_)
        return;
    value_ = clamped;
    Show();
    onValueChanged.Invoke(value_);
}

bool Slider::MoveWithin(FocusMove move) {
    if (move != FocusMove::Left && move != FocusMove::Right)
        return false;
    // Rounding first puts a dragged value back on the step grid: 0.34 with step 0.1 becomes 3, so
    // right gives 0.4 and left 0.2.
    const float steps = std::round(value_ / step) + (move == FocusMove::Right ? 1.0f : -1.0f);
    SetValue(steps * step);
    onValueSet.Invoke(value_);
    return true;
}

void Slider::OnPointerDown(PointerEventData& data) {
    (void)data;
    dragging_ = true;
    FollowPointer();
}

void Slider::OnPointerUp(PointerEventData& data) {
    (void)data;
    FollowPointer();
    EndDrag();
}

void Slider::OnUpdate() {
    if (dragging_)
        FollowPointer();
}

void Slider::OnDisabled() {
    EndDrag();
}

void Slider::EndDrag() {
    if (!dragging_)
        return;
    dragging_ = false;
    onValueSet.Invoke(value_);
}

void Slider::FollowPointer() {
    const PixelRect rect = FocusRect();
    const float width = rect.Size().x;
    if (width <= 0.0f)
        return;
    SetValue((Input::Of(World()).MousePosition().x - rect.min.x) / width);
}

void Slider::Show() {
    if (UiImage* bar = fill.TryGet())
        bar->fillAmount = value_;
    if (UiRect* knob = handle.TryGet()) {
        knob->anchorMin.x = value_;
        knob->anchorMax.x = value_;
    }
}

}  // namespace Engine
