/*
 * Invokes an event by position, checking for negative indexes before the cast to unsigned.
 */
#include "toolkit/events/event_list_trigger.h"

#include <cstddef>

namespace Veltro::Events {

void EventListTrigger::TriggerEvent(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= EventList.size())
        return;
    EventList[static_cast<std::size_t>(i)].Invoke();
}

}  // namespace Veltro::Events
