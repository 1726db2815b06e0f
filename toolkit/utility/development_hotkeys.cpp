#include "toolkit/utility/development_hotkeys.h"

#include <cstddef>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace Veltro::Utility {

void DevelopmentHotkeys::OnUpdate() {
    const Engine::Input& input = Engine::Input::Of(World());
    // By index with the size read anew: a trigger may add entries to the list.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const HotkeyEvent& entry = list[i];
        if (entry.key && input.GetKeyDown(*entry.key))
            entry.trigger.Invoke();
    }
}

}  // namespace Veltro::Utility
