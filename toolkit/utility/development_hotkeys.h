#pragma once

#include <deque>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/input/key.h"

namespace Veltro::Utility {

/// One key and what it raises.
struct HotkeyEvent {
    /// No key (the default) never fires.
    std::optional<Engine::Key> key;
    Engine::Event trigger;
};

/// Raises an entry's trigger in the frame its key goes down, in list order: shortcuts for
/// developers (skip a level, add money) wired in the scene.
class DevelopmentHotkeys : public Engine::Component {
public:
    /// A deque, so that adding entries never relocates the events already wired.
    std::deque<HotkeyEvent> list;

    void OnUpdate() override;
};

}  // namespace Veltro::Utility
