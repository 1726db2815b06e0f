#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/focus_target.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_image.h"

namespace Veltro::UI {

class TabGroup;

/// One tab of a TabGroup on its parent object. Its object needs an interface image, which the
/// group recolours for the idle, hover and active looks.
class TabButton : public Engine::Component,
                  public Engine::PointerEnterHandler,
                  public Engine::PointerExitHandler,
                  public Engine::PointerClickHandler,
                  public Engine::FocusTarget {
public:
    /// Found at creation on the parent object.
    Engine::Ref<TabGroup> tabGroup;
    /// Found at creation on its own object.
    Engine::Ref<Engine::UiImage> background;
    Engine::Event onTabSelected;
    /// Raised also when the selected tab is clicked again, before onTabSelected.
    Engine::Event onTabDeselected;

    void Select();
    void Deselect();

    /// By keyboard or gamepad: Enter selects the tab as a click does.
    bool CanFocus() const override { return IsActiveAndEnabled() && tabGroup; }
    Engine::PixelRect FocusRect() const override;
    void Submit() override;

    void OnCreate() override;
    /// The three handlers throw Engine::MissingReferenceError when the parent has no TabGroup.
    void OnPointerClick(Engine::PointerEventData& data) override;
    void OnPointerEnter(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;
};

}  // namespace Veltro::UI
