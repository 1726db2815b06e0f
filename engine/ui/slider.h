#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/focus_target.h"
#include "engine/ui/pointer_handlers.h"

namespace Engine {

class UiImage;
class UiRect;

/// A horizontal slider over its object's rectangle, its value 0..1. A press on it sets the value
/// where it lands and a drag moves it; with the focus on it, left and right step it by `step`.
/// `fill` (a filled image) and `handle` (an element anchored along the track) show the value.
class Slider : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public FocusTarget {
public:
    float step = 0.1f;
    Ref<UiImage> fill;
    Ref<UiRect> handle;
    /// Raised with every change of the value, during a drag too.
    CallbackList<float> onValueChanged;
    /// Raised when a change is done: at the end of a drag and after each step, so that a caller
    /// may save once, not for every frame of a drag.
    CallbackList<float> onValueSet;

    float Value() const { return value_; }
    /// Clamps `value` to 0..1, shows it and raises onValueChanged when it changed. Raises no
    /// onValueSet: a caller that sets the value knows it is done.
    void SetValue(float value);
    /// Whether a press that started on the slider is still dragging it.
    bool Dragging() const { return dragging_; }

    bool CanFocus() const override { return IsActiveAndEnabled(); }
    PixelRect FocusRect() const override;
    void Submit() override {}
    /// Left and right step the value; up and down go on to the next target.
    bool MoveWithin(FocusMove move) override;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnUpdate() override;
    void OnEnabled() override { Show(); }
    /// A drag cut short by hiding the slider is done where it was.
    void OnDisabled() override;

private:
    void FollowPointer();
    void Show();
    void EndDrag();

    float value_ = 1.0f;
    bool dragging_ = false;
};

}  // namespace Engine
