/*
 * Pointer events set the hovered and pressed flags and reapply the tint these give the object's
 * UiImage, while a pointer click and Submit() both end in Click(), which raises onClick.
 */
#include "engine/ui/button.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

void Button::Click() {
    if (interactable && IsActiveAndEnabled())
        onClick.Invoke();
}

// The tests rank the states: a button both pressed and hovered shows pressedColor, and a
// non-interactable one shows disabledColor whatever the flags say.
glm::vec4 Button::CurrentTint() const {
    if (!interactable)
        return disabledColor;
    if (pressed_)
        return pressedColor;
    return hovered_ ? highlightedColor : normalColor;
}

PixelRect Button::FocusRect() const {
    const UiRect* rect = Object().GetComponent<UiRect>();
    return rect != nullptr ? rect->WorldRect() : PixelRect{};
}

void Button::OnPointerEnter(PointerEventData& data) {
    (void)data;
    hovered_ = true;
    ApplyLook();
}

void Button::OnPointerExit(PointerEventData& data) {
    (void)data;
    hovered_ = false;
    ApplyLook();
}

void Button::OnPointerDown(PointerEventData& data) {
    (void)data;
    // A press on a non-interactable button must not leave a pressed look to appear once it becomes
    // interactable.
    pressed_ = interactable;
    ApplyLook();
}

void Button::OnPointerUp(PointerEventData& data) {
    (void)data;
    pressed_ = false;
    ApplyLook();
}

void Button::OnPointerClick(PointerEventData& data) {
    (void)data;
    Click();
}

void Button::OnDisabled() {
    // A press or hover in progress is forgotten, so the button comes back in its normal look.
    pressed_ = hovered_ = false;
    // White instead of CurrentTint(), which would leave disabledColor on a non-interactable
    // button's image.
    if (UiImage* image = Object().GetComponent<UiImage>())
        image->Tint(glm::vec4(1.0f));
}

void Button::ApplyLook() {
    if (UiImage* image = Object().GetComponent<UiImage>())
        image->Tint(CurrentTint());
}

}  // namespace Engine
