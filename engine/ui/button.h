#pragma once

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/focus_target.h"
#include "engine/ui/pointer_handlers.h"

namespace Engine {

/// A pressable interface button: a press that goes down and is released on it clicks it. When
/// its object has a UiImage, the button tints it with the look of its state (normal,
/// highlighted under the pointer, pressed, disabled when not interactable).
class Button : public Component,
               public PointerEnterHandler,
               public PointerExitHandler,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public FocusTarget {
public:
    /// When false, clicks are ignored (the button is shown greyed out).
    bool interactable = true;
    /// Raised by each accepted click.
    Event onClick;

    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Raises onClick when the button is interactable and active and enabled.
    void Click();

    /// Held down by a press that started on it.
    bool Pressed() const { return pressed_; }
    bool Hovered() const { return hovered_; }
    /// The tint of the current state.
    glm::vec4 CurrentTint() const;

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

    /// The focus rests on it while it is shown and interactable; Enter clicks it.
    bool CanFocus() const override { return interactable && IsActiveAndEnabled(); }
    PixelRect FocusRect() const override;
    void Submit() override { Click(); }

    void OnEnabled() override { ApplyLook(); }
    /// Picks up changes of `interactable` made during the frame.
    void OnAfterUpdate() override { ApplyLook(); }
    void OnDisabled() override;

private:
    void ApplyLook();

    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace Engine
