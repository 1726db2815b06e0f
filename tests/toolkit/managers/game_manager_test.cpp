/*
 * Tests that one game manager holds the shared instance, that its init event fires once, and that
 * its settings pass through a save record unchanged. The fixture puts a first manager into a test
 * world, and tests add others or step frames as needed. Capturing gives a typed record with
 * members in a fixed order; restoring checks the record's type before it touches a setting.
 */
#include "toolkit/managers/game_manager.h"

#include <gtest/gtest.h>

#include "support/test_world.h"
#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/nrbf/record.h"

namespace {

namespace Nrbf = Veltro::SaveSystem::Nrbf;

class GameManagerTest : public ::testing::Test {
protected:
    TestSupport::TestWorld world;
    // Declared after world because members are initialised in order of declaration, and this one
    // is created in it.
    GameManager& first = world.Create("First").AddComponent<GameManager>();
};

TEST_F(GameManagerTest, TheFirstManagerStaysInstance) {
    GameManager& second = world.Create("Second").AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance.TryGet(), &first);
    EXPECT_NE(GameManager::Instance.TryGet(), &second);
}

TEST_F(GameManagerTest, AManagerCreatedAfterTheFirstIsDestroyedBecomesInstance) {
    world.World().Destroy(first.Object());
    // Destruction is deferred, so a frame has to pass before the instance is free for the next
    // manager.
    world.Step();
    GameManager& next = world.Create("Next").AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance.TryGet(), &next);
}

TEST_F(GameManagerTest, OnInitIsRaisedBeforeTheFirstFrameOnly) {
    int inits = 0;
    Engine::Subscription token = first.onInit.AddListener([&] { ++inits; });
    EXPECT_EQ(inits, 0);
    world.Step(3);
    EXPECT_EQ(inits, 1);
}

TEST_F(GameManagerTest, DefaultsShowAdsAndSoundsAndVibrate) {
    EXPECT_TRUE(first.hasAds);
    EXPECT_TRUE(first.sounds);
    EXPECT_TRUE(first.vibration);
    EXPECT_EQ(first.activeStoreTab, 0);
    EXPECT_EQ(first.lastPosition, 0.0f);
}

TEST_F(GameManagerTest, TheRecordListsSoundsHasAdsVibrationInThatOrder) {
    // With one setting off, the values reveal a swap: index 0 must be true and index 1 false.
    first.hasAds = false;
    const Nrbf::Value record = first.CaptureState();
    const Nrbf::ClassObject& object = record.AsClass();
    EXPECT_EQ(object.Name(), "GameManager+SaveData");
    EXPECT_EQ(object.Library(), Nrbf::kGameLibrary);
    ASSERT_EQ(object.MemberCount(), 3u);
    EXPECT_EQ(object.MemberInfoAt(0).name, "sounds");
    EXPECT_EQ(object.MemberInfoAt(1).name, "hasAds");
    EXPECT_EQ(object.MemberInfoAt(2).name, "vibration");
    EXPECT_TRUE(object.ValueAt(0).AsBool());
    EXPECT_FALSE(object.ValueAt(1).AsBool());
}

TEST_F(GameManagerTest, RestoreSetsExactlyTheRecordsValues) {
    int inits = 0;
    Engine::Subscription token = first.onInit.AddListener([&] { ++inits; });
    // The values are in record order: sounds, hasAds, vibration. Sounds and vibration differ from
    // their defaults, so a restore that did nothing would fail.
    first.RestoreState(Nrbf::ToValue(GameManager::SaveData{false, true, false}));
    EXPECT_FALSE(first.sounds);
    EXPECT_TRUE(first.hasAds);
    EXPECT_FALSE(first.vibration);
    EXPECT_EQ(inits, 0);
}

// Shares the member "sounds" with the real record, so just the type name can cause the refusal.
struct OtherRecord {
    bool sounds = false;
    static constexpr std::string_view kNrbfTypeName = "LevelManager+SaveData";
    static constexpr auto NrbfMembers() {
        return std::make_tuple(Nrbf::Field("sounds", &OtherRecord::sounds));
    }
};

TEST_F(GameManagerTest, ARecordOfAnotherKindIsRefusedAndChangesNothing) {
    EXPECT_THROW(first.RestoreState(Nrbf::ToValue(OtherRecord{})), Nrbf::FormatError);
    EXPECT_THROW(first.RestoreState(Nrbf::Value::Null()), Nrbf::FormatError);
    // The refused record held false, so true shows that nothing was copied before the check
    // failed.
    EXPECT_TRUE(first.sounds);
}

}  // namespace
