/*
 * Forwards clicks, hovering and Submit to the TabGroup on the parent object, which holds the
 * selection; Select and Deselect only raise this tab's events.
 */
#include "toolkit/ui/tab_button.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "toolkit/ui/tab_group.h"

namespace Veltro::UI {

void TabButton::Select() {
    onTabSelected.Invoke();
}

void TabButton::Deselect() {
    onTabDeselected.Invoke();
}

Engine::PixelRect TabButton::FocusRect() const {
    const Engine::UiRect* rect = Object().GetComponent<Engine::UiRect>();
    return rect != nullptr ? rect->WorldRect() : Engine::PixelRect{};
}

void TabButton::Submit() {
    tabGroup->OnTabSelected(*this);
}

void TabButton::OnCreate() {
    // Without a parent, or with one that has no TabGroup, tabGroup stays unset and CanFocus
    // returns false.
    if (Engine::Transform* parent = GetTransform().Parent()) {
        if (TabGroup* group = parent->Object().GetComponent<TabGroup>())
            tabGroup = *group;
    }
    if (Engine::UiImage* image = Object().GetComponent<Engine::UiImage>())
        background = *image;
}

void TabButton::OnPointerClick(Engine::PointerEventData& data) {
    (void)data;
    tabGroup->OnTabSelected(*this);
}

void TabButton::OnPointerEnter(Engine::PointerEventData& data) {
    (void)data;
    tabGroup->OnTabEnter(*this);
}

void TabButton::OnPointerExit(Engine::PointerEventData& data) {
    (void)data;
    // Resets the whole group, not just this tab, since ResetTabs spares the selected one; a
    // disabled group keeps its looks.
    if (tabGroup->Enabled())
        tabGroup->ResetTabs();
}

}  // namespace Veltro::UI
