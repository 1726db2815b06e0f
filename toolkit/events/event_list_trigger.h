#pragma once

#include <deque>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Veltro::Events {

/// Raises one of a list of bound events by index, for wiring that passes an index along.
class EventListTrigger : public Engine::Component {
public:
    /// A deque, because events can be neither copied nor moved: growing it never relocates the
    /// events already wired.
    std::deque<Engine::Event> EventList;

    /// Raises EventList[i]; an index outside the list does nothing.
    void TriggerEvent(int i);
};

}  // namespace Veltro::Events
