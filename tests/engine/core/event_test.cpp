/*
 * Checks that events, callback lists and single callbacks call the right listeners in the right
 * order, also when listeners come and go in the middle of a raise. Listeners write to a local
 * vector or counter, which the test compares after raising. A listener drops out when its
 * Subscription is released or destroyed, when the event is emptied, or when the handle it is bound
 * to turns false.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

// A handle that behaves like a Ref: true while its target lives.
struct FakeHandle {
    // Shared, so a copy of the handle sees the same flag: clearing it through the test's own
    // handle also turns the copies false.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    explicit operator bool() const { return *alive; }
};

TEST(Event, ListenersRunInOrderAndTokensRemoveExactlyTheirOwn) {
    Event event;
    std::vector<std::string> calls;
    Subscription a = event.AddListener([&] { calls.push_back("a"); });
    Subscription b = event.AddListener([&] { calls.push_back("b"); });
    Subscription c = event.AddListener([&] { calls.push_back("c"); });
    event.Invoke();
    b.Release();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "a", "c"}));
    EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST(Event, DestroyedTokenUnsubscribesAndOutlivingTheEventIsSafe) {
    int calls = 0;
    auto event = std::make_unique<Event>();
    {
        Subscription token = event->AddListener([&] { ++calls; });
        event->Invoke();
    }
    // The token died with the block above, so this raise finds no listener and calls stays at 1.
    event->Invoke();
    EXPECT_EQ(calls, 1);

    Subscription late = event->AddListener([&] { ++calls; });
    event.reset();
    late.Release();  // the event is gone; releasing must not touch it
    EXPECT_FALSE(late.Active());
}

TEST(Event, ListenerRemovingItselfOrAnotherDuringRaise) {
    Event event;
    std::vector<std::string> calls;
    // Declared ahead of the listeners because the lambdas capture these tokens by reference and
    // release them while running.
    Subscription first, second, third;
    first = event.AddListener([&] {
        calls.push_back("first");
        first.Release();  // itself
    });
    second = event.AddListener([&] {
        calls.push_back("second");
        third.Release();  // a later one: not called in this raise
    });
    third = event.AddListener([&] { calls.push_back("third"); });
    Subscription added;
    Subscription adder = event.AddListener([&] {
        // Adds one listener at most. It joins during the first raise but is first called in the
        // second, so the raises give "first", "second" and then "second", "added".
        if (!added.Active())
            added = event.AddListener([&] { calls.push_back("added"); });
    });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second", "added"}));
}

TEST(Event, ListenerBoundToAGoneTargetIsSkipped) {
    Event event;
    FakeHandle target;
    int calls = 0;
    event.AddPersistentListener(target, [&] { ++calls; });
    event.Invoke();
    *target.alive = false;
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(Event, RemoveAllDuringRaiseStopsTheRest) {
    Event event;
    int calls = 0;
    event.AddPersistentListener([&] { event.RemoveAllListeners(); });
    event.AddPersistentListener([&] { ++calls; });
    event.Invoke();
    // The second raise shows that the list stays empty, not just that the first raise was cut
    // short.
    event.Invoke();
    EXPECT_EQ(calls, 0);
}

TEST(CallbackList, PassesArgumentsToEveryListenerAppended) {
    CallbackList<int> changed;
    std::vector<int> seen;
    Subscription a = changed.AddListener([&](int d) { seen.push_back(d); });
    Subscription b = changed.AddListener([&](int d) { seen.push_back(d * 10); });
    changed.Invoke(-12);
    EXPECT_EQ(seen, (std::vector<int>{-12, -120}));
}

TEST(Callback, AssignmentReplacesTheTarget) {
    Callback<int> onKill;
    std::vector<std::string> calls;
    onKill(1);  // empty: nothing happens
    onKill = [&](int v) { calls.push_back("first " + std::to_string(v)); };
    onKill = [&](int v) { calls.push_back("second " + std::to_string(v)); };
    onKill(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"second 7"}));

    FakeHandle target;
    onKill.Set(target, [&](int) { calls.push_back("bound"); });
    *target.alive = false;
    onKill(3);
    // A callback whose bound target is gone also reads as empty. The one recorded call is still
    // "second 7".
    EXPECT_FALSE(onKill);
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace Engine
