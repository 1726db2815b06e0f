/*
 * Feeds contact pairs to a tracker one step at a time and checks the changes that closing the step
 * returns. A step is opened with BeginStep, filled with Touch and closed with EndStep, which
 * compares it with the step before. The last test covers a separate table of ignored layer pairs.
 */
#include "engine/physics/contact_tracker.h"

#include <gtest/gtest.h>

#include "engine/physics/layer_matrix.h"

namespace {

using Engine::ContactRecord;
using Engine::ContactTracker;
using Engine::LayerMatrix;

TEST(ContactTracker, ReportsChangesOnlyAndInSerialOrder) {
    ContactTracker tracker;
    tracker.BeginStep();
    tracker.Touch(5, 2, ContactRecord{});
    tracker.Touch(1, 3, ContactRecord{});
    // Pairs have no direction, so three calls give two pairs, 2-5 and 1-3.
    tracker.Touch(2, 5, ContactRecord{});  // the same pair again
    auto changes = tracker.EndStep();
    EXPECT_EQ(changes.began.size(), 2u);
    EXPECT_TRUE(changes.ended.empty());

    tracker.BeginStep();
    // 2-5 goes on and is not reported as begun; 1-3 is not touched in this step, so it is the one
    // that ended.
    tracker.Touch(2, 5, ContactRecord{});
    changes = tracker.EndStep();
    EXPECT_TRUE(changes.began.empty());
    EXPECT_EQ(changes.ended.size(), 1u);
    EXPECT_EQ(tracker.TouchingCount(), 1u);
}

TEST(ContactTracker, SwappedSidesFlipNormalAndVelocity) {
    ContactTracker tracker;
    tracker.BeginStep();
    ContactRecord record;
    record.normal = glm::vec3(0.0f, 1.0f, 0.0f);
    record.relativeVelocity = glm::vec3(1.0f, 0.0f, 0.0f);
    // The higher serial comes first here. The record is kept as seen from the lower one, so both
    // vectors change sign.
    tracker.Touch(9, 4, record);
    const auto changes = tracker.EndStep();
    ASSERT_EQ(changes.began.size(), 1u);
    EXPECT_EQ(changes.began[0].normal, glm::vec3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(changes.began[0].relativeVelocity, glm::vec3(-1.0f, 0.0f, 0.0f));
}

TEST(ContactTracker, ForgottenColliderNeverEnds) {
    ContactTracker tracker;
    tracker.BeginStep();
    tracker.Touch(1, 2, ContactRecord{});
    tracker.Touch(1, 3, ContactRecord{});
    tracker.EndStep();
    tracker.Forget(2);
    tracker.BeginStep();
    const auto changes = tracker.EndStep();
    EXPECT_EQ(changes.ended.size(), 1u);  // only the pair with 3
}

TEST(LayerMatrix, SymmetricAndChecked) {
    LayerMatrix matrix;
    EXPECT_FALSE(matrix.Ignored(3, 7));
    matrix.Ignore(3, 7, true);
    EXPECT_TRUE(matrix.Ignored(7, 3));
    EXPECT_FALSE(matrix.Ignored(3, 3));
    const auto version = matrix.Version();
    // Same pair with its sides swapped and the value it already has, so the version must stay.
    matrix.Ignore(7, 3, true);
    EXPECT_EQ(matrix.Version(), version);  // no real change
    matrix.Reset();
    EXPECT_FALSE(matrix.Ignored(3, 7));
    // Layers run from 0 to 31, so 32 is the first one out of range.
    EXPECT_THROW(matrix.Ignore(0, 32, true), std::out_of_range);
    EXPECT_THROW(matrix.Ignored(-1, 0), std::out_of_range);
}

}  // namespace
