#include "engine/ui/button.h"

namespace Engine {

void Button::Click() {
    if (interactable && IsActiveAndEnabled())
        onClick.Invoke();
}

}  // namespace Engine
