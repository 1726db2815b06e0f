/*
 * Drives a score manager in a fresh world and checks its stored values, its two change events and
 * its save record. The fixture counts how often each event fires, so a test can tell a write that
 * notifies from one that is silent. Capturing and restoring are tested apart: one reads the
 * members of the record produced, the other feeds in a hand-built record.
 */
#include "toolkit/score/score_manager.h"

#include <gtest/gtest.h>

#include "support/test_world.h"
#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/nrbf/record.h"

namespace {

namespace Nrbf = Veltro::SaveSystem::Nrbf;
using Veltro::Score::ScoreManager;

class ScoreManagerTest : public ::testing::Test {
protected:
    TestSupport::TestWorld world;
    ScoreManager& manager = world.Create("Score").AddComponent<ScoreManager>();
    int scoreChanges = 0;
    int rewardChanges = 0;
    // Members are built top to bottom, so the world, manager and counters exist before the
    // listeners that use them, and the subscriptions are destroyed first.
    Engine::Subscription onScore = manager.onScoreChange.AddListener([this] { ++scoreChanges; });
    Engine::Subscription onReward =
        manager.onLevelRewardChange.AddListener([this] { ++rewardChanges; });
};

TEST_F(ScoreManagerTest, TheManagerCreatedLastIsInstance) {
    EXPECT_EQ(ScoreManager::Instance.TryGet(), &manager);
    ScoreManager& later = world.Create("Later").AddComponent<ScoreManager>();
    EXPECT_EQ(ScoreManager::Instance.TryGet(), &later);
}

TEST_F(ScoreManagerTest, WritingScoreStoresThenRaisesOnce) {
    double seen = 0.0;
    Engine::Subscription token = manager.onScoreChange.AddListener([&] { seen = manager.Score(); });
    // A float would round 1e15 to 999999986991104, so the exact comparisons below need double
    // precision all the way through.
    manager.Score(1e15);
    EXPECT_EQ(manager.Score(), 1e15);
    EXPECT_EQ(seen, 1e15);
    EXPECT_EQ(scoreChanges, 1);
    EXPECT_EQ(rewardChanges, 0);
}

TEST_F(ScoreManagerTest, WritingLevelRewardRaisesItsOwnEvent) {
    manager.LevelReward(250);
    EXPECT_EQ(manager.LevelReward(), 250);
    EXPECT_EQ(rewardChanges, 1);
    EXPECT_EQ(scoreChanges, 0);
}

TEST_F(ScoreManagerTest, TheRecordHoldsTheScoreAlone) {
    manager.score = 12345.5;
    // The reward is set as well, so a record that included it would show a second member.
    manager.levelReward = 9;
    const Nrbf::Value record = manager.CaptureState();
    const Nrbf::ClassObject& object = record.AsClass();
    EXPECT_EQ(object.Name(), "Veltro.Score.ScoreManager+SaveDataScore");
    ASSERT_EQ(object.MemberCount(), 1u);
    EXPECT_EQ(object.MemberInfoAt(0).name, "score");
    EXPECT_EQ(object.ValueAt(0).AsDouble(), 12345.5);
    EXPECT_EQ(manager.SaveKey(), "Veltro.Score.ScoreManager");
}

TEST_F(ScoreManagerTest, RestoringSetsTheScoreSilently) {
    manager.RestoreState(Nrbf::ToValue(ScoreManager::SaveDataScore{77.25}));
    EXPECT_EQ(manager.Score(), 77.25);
    EXPECT_EQ(scoreChanges, 0);
}

TEST_F(ScoreManagerTest, ARecordOfAnotherKindIsRefused) {
    manager.score = 3.0;
    // A bare double is rejected before the score is written, which is why 3.0 survives.
    EXPECT_THROW(manager.RestoreState(Nrbf::Value::Double(5.0)), Nrbf::FormatError);
    EXPECT_EQ(manager.Score(), 3.0);
}

}  // namespace
