/*
 * Exercises TriggerEvent on a real component in a test world: an index inside the list raises that
 * one event, and an index outside it is ignored without an exception.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/test_world.h"
#include "toolkit/events/event_list_trigger.h"

namespace Veltro::Events {
namespace {

TEST(EventListTriggerTest, RaisesOnlyTheEventAtAValidIndex) {
    TestSupport::TestWorld world;
    EventListTrigger& trigger = world.Create("Steps").AddComponent<EventListTrigger>();
    std::vector<int> raised;
    for (int i = 0; i < 3; ++i)
        trigger.EventList.emplace_back().AddPersistentListener(
            [&raised, i] { raised.push_back(i); });
    // With three events in the list, -1, 3 and 100 are out of range, so only 1, 0 and 2 are
    // recorded, in call order.
    for (int index : {1, -1, 3, 100, 0, 2})
        trigger.TriggerEvent(index);
    EXPECT_EQ(raised, (std::vector<int>{1, 0, 2}));
}

TEST(EventListTriggerTest, AnEmptyListIgnoresEveryIndex) {
    TestSupport::TestWorld world;
    EventListTrigger& trigger = world.Create("Empty").AddComponent<EventListTrigger>();
    EXPECT_NO_THROW(trigger.TriggerEvent(0));
    EXPECT_NO_THROW(trigger.TriggerEvent(-1));
}

}  // namespace
}  // namespace Veltro::Events
