/*
 * Checks which contact changes a ContactTracker reports and in what order. Each step is a
 * BeginStep, a Touch for every record, and an EndStep that compares the pairs with those of the
 * step before.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/physics/contact_tracker.h"

namespace {

using Engine::ContactRecord;
using Engine::ContactTracker;

ContactRecord RecordAt(float x) {
    ContactRecord record;
    record.point = {x, 0.0f, 0.0f};
    return record;
}

TEST(ContactTrackerOrder, ThePairsFirstRecordOfAStepIsTheOneReported) {
    ContactTracker tracker;
    tracker.BeginStep();
    tracker.Touch(4, 9, RecordAt(1.0f));
    tracker.Touch(1, 2, RecordAt(2.0f));
    // The same pair as (4, 9) with its ids swapped; it must not count as a third pair.
    tracker.Touch(9, 4, RecordAt(3.0f));
    tracker.Touch(4, 9, RecordAt(4.0f));
    const auto changes = tracker.EndStep();
    ASSERT_EQ(changes.began.size(), 2u);
    EXPECT_EQ(changes.began[0].point.x, 2.0f) << "serial order: (1, 2) before (4, 9)";
    EXPECT_EQ(changes.began[1].point.x, 1.0f) << "the first record of (4, 9) wins";
}

// A crowd that keeps touching over many steps, with a few pairs coming and going among them.
TEST(ContactTrackerOrder, OnlyPairsThatComeOrGoAreReportedStepAfterStep) {
    ContactTracker tracker;
    for (int step = 0; step < 6; ++step) {
        tracker.BeginStep();
        // Sixty separate pairs, from (60, 160) down to (1, 101).
        for (std::uint64_t a = 60; a > 0; --a)
            tracker.Touch(a, a + 100, RecordAt(0.0f));
        if (step % 2 == 1)
            tracker.Touch(7, 8, RecordAt(1.0f));
        const auto changes = tracker.EndStep();
        // Step 0 begins all 60; odd steps begin only (7, 8), and steps 2 and 4 end it again.
        const std::size_t began = step == 0 ? 60u : (step % 2 == 1 ? 1u : 0u);
        EXPECT_EQ(changes.began.size(), began) << "step " << step;
        EXPECT_EQ(changes.ended.size(), step > 0 && step % 2 == 0 ? 1u : 0u) << "step " << step;
        EXPECT_EQ(tracker.TouchingCount(), step % 2 == 1 ? 61u : 60u);
    }
}

}  // namespace
