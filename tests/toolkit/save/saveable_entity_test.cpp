/*
 * Tests how SaveableEntity gathers the records of the saveable components on its object into a
 * dictionary, hands them back on a restore, and generates ids. The fixture supplies a world and an
 * object that carries just the entity, and each test adds the components it needs. FakeSaveable
 * lets a test choose the key and count restores, while GameManager serves as a component with
 * another record type.
 */
#include "toolkit/save/saveable_entity.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/core/random.h"
#include "saveable_fakes.h"
#include "support/test_world.h"
#include "toolkit/managers/game_manager.h"
#include "toolkit/save/nrbf/dictionary.h"
#include "toolkit/save/nrbf/error.h"

namespace {

using namespace SaveableFakes;
using Veltro::SaveSystem::SaveableEntity;

class SaveableEntityTest : public ::testing::Test {
protected:
    TestSupport::TestWorld world;
    Engine::SceneObject& object = world.Create("Settings");
    SaveableEntity& entity = object.AddComponent<SaveableEntity>();

    // ADD_FAILURE marks the test as failed without ending it, so after a missing key the default
    // value still reaches the caller.
    Nrbf::Value Lookup(const Nrbf::DictionaryEntries& entries, const std::string& key) {
        for (const auto& [name, value] : entries) {
            if (name == key)
                return value;
        }
        ADD_FAILURE() << "no entry " << key;
        return {};
    }
};

TEST_F(SaveableEntityTest, GeneratedIdIsALowerCaseVersion4Guid) {
    // The third group opens with the version digit 4 and the fourth with 8, 9, a or b, the variant
    // of a standard GUID. regex_match has to cover the whole id, so the pattern needs no anchors.
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        entity.GenerateId();
        EXPECT_TRUE(std::regex_match(entity.Id(), guid)) << entity.Id();
        seen.insert(entity.Id());
    }
    // A set drops repeats, so 50 entries mean 50 different ids.
    EXPECT_EQ(seen.size(), 50u);
}

TEST_F(SaveableEntityTest, GeneratedIdFollowsTheSeed) {
    // NewGuid must draw on nothing but the generator passed in; a clock or global state would make
    // the two ids differ.
    Engine::Random first(7);
    Engine::Random second(7);
    EXPECT_EQ(Veltro::SaveSystem::NewGuid(first), Veltro::SaveSystem::NewGuid(second));
}

TEST_F(SaveableEntityTest, CaptureKeysEachRecordByItsComponentsTypeName) {
    object.AddComponent<FakeSaveable>("MusicManager", 3);
    GameManager& game = object.AddComponent<GameManager>();
    game.sounds = false;

    const Nrbf::DictionaryEntries state = Nrbf::ReadDictionary(entity.CaptureState());

    ASSERT_EQ(state.size(), 2u);
    EXPECT_EQ(Nrbf::Decode<FakeSaveable::SaveData>(Lookup(state, "MusicManager")).number, 3);
    EXPECT_FALSE(Nrbf::Decode<GameManager::SaveData>(Lookup(state, "GameManager")).sounds);
}

TEST_F(SaveableEntityTest, OfTwoComponentsOfOneKindTheLaterOnesRecordIsKept) {
    // Both components use the key "Twin", and a key holds one record. The second is captured later
    // and replaces the first, leaving 2.
    object.AddComponent<FakeSaveable>("Twin", 1);
    object.AddComponent<FakeSaveable>("Twin", 2);

    const Nrbf::DictionaryEntries state = Nrbf::ReadDictionary(entity.CaptureState());

    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(Nrbf::Decode<FakeSaveable::SaveData>(state[0].second).number, 2);
}

TEST_F(SaveableEntityTest, AnObjectWithNoSaveablesCapturesAnEmptyDictionary) {
    EXPECT_TRUE(Nrbf::ReadDictionary(entity.CaptureState()).empty());
}

TEST_F(SaveableEntityTest, RestoreLeavesAComponentWithoutAnEntryUntouched) {
    FakeSaveable& music = object.AddComponent<FakeSaveable>("MusicManager", 3);
    FakeSaveable& other = object.AddComponent<FakeSaveable>("Other", 4);

    // "MusicManager" has a component but no entry, and "Unknown" an entry but no component. Both
    // are passed over without an exception, and only "Other" is restored.
    entity.RestoreState(
        Nrbf::MakeDictionary({{"Other", FakeRecord(40)}, {"Unknown", FakeRecord(9)}}));

    EXPECT_EQ(music.number, 3);
    EXPECT_EQ(music.restores, 0);
    EXPECT_EQ(other.number, 40);
}

TEST_F(SaveableEntityTest, RestoreOfSomethingOtherThanADictionaryThrows) {
    object.AddComponent<FakeSaveable>("MusicManager", 3);
    EXPECT_THROW(entity.RestoreState(FakeRecord(1)), Nrbf::FormatError);
    EXPECT_THROW(entity.RestoreState(Nrbf::Value::Null()), Nrbf::FormatError);
}

TEST_F(SaveableEntityTest, ARefusedRecordStopsTheRestoreAtThatComponent) {
    FakeSaveable& first = object.AddComponent<FakeSaveable>("First", 1);
    GameManager& game = object.AddComponent<GameManager>();
    FakeSaveable& last = object.AddComponent<FakeSaveable>("Last", 3);

    // The middle record has the wrong type for GameManager. Components are restored in the order
    // they were added and nothing is rolled back, so First already holds 10 when the exception
    // leaves, while Last keeps 3.
    const Nrbf::Value state = Nrbf::MakeDictionary(
        {{"First", FakeRecord(10)}, {"GameManager", FakeRecord(20)}, {"Last", FakeRecord(30)}});

    EXPECT_THROW(entity.RestoreState(state), Nrbf::FormatError);
    EXPECT_EQ(first.number, 10);
    EXPECT_TRUE(game.sounds);
    EXPECT_EQ(last.number, 3);
}

}  // namespace
