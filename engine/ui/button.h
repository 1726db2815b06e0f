#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Engine {

/// A pressable interface button, as a model: what a click does, not how the button looks.
class Button : public Component {
public:
    /// When false, clicks are ignored (the button is shown greyed out).
    bool interactable = true;
    /// Raised by each accepted click.
    Event onClick;

    /// Raises onClick when the button is interactable and active and enabled.
    void Click();
};

}  // namespace Engine
