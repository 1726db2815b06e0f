#pragma once

#include "engine/core/component.h"

namespace Veltro::UI {

/// Whether the pointer is over the interface, for world code that must not react to a press
/// meant for a button. Both answer false in a world with no interface system or no input.
class UICheck : public Engine::Component {
public:
    static bool IsMouseOverUI();
    /// True when the pointer is over at least one element whose object is not on `UILayer`.
    static bool IsMouseOverUIWithIgnores(int UILayer);
};

}  // namespace Veltro::UI
