/*
 * Tests how a level manager takes its list of levels from an asset and how its two level indices
 * are captured and restored. The first manager becomes the shared instance and points at the
 * asset's own list, while a later one gets an empty list. Saved records hold the indices but not
 * the list. The last tests cover reading the list asset from JSON.
 */
#include "toolkit/managers/level_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"
#include "support/test_world.h"
#include "toolkit/managers/level_list.h"
#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/nrbf/record.h"

namespace {

namespace Nrbf = Veltro::SaveSystem::Nrbf;

class LevelManagerTest : public ::testing::Test {
protected:
    TestSupport::TestWorld world;
    LevelList levels;

    LevelManagerTest() { levels.list = {"Level1", "Level2", "Level3"}; }

    /// A manager whose editor fields are set before its creation step, as a loaded scene does.
    LevelManager& MakeManager(const char* name, LevelList* list) {
        // Adding a component to an active object would run its creation step at once, before the
        // list is set. The object is therefore switched off first, and switching it on runs that
        // step with the field filled in.
        Engine::SceneObject& object = world.Create(name);
        object.SetActive(false);
        LevelManager& manager = object.AddComponent<LevelManager>();
        manager.gameLevels.list = list;
        object.SetActive(true);
        return manager;
    }
};

TEST_F(LevelManagerTest, TheFirstManagerSharesTheAssetsListAndLaterOnesStayEmpty) {
    LevelManager& first = MakeManager("First", &levels);
    LevelManager& second = MakeManager("Second", &levels);

    EXPECT_EQ(LevelManager::Instance.TryGet(), &first);
    EXPECT_EQ(first.levelList, &levels.list);
    // A manager that is not the instance still has a valid pointer, to an empty list, so it can be
    // read without a null check.
    EXPECT_TRUE(second.levelList->empty());

    // A name added to the asset shows up through the manager, which proves that the list is shared
    // and not copied.
    levels.list.push_back("Level4");
    EXPECT_EQ(first.levelList->size(), 4u);
}

TEST_F(LevelManagerTest, RestoringSetsBothIndicesAndKeepsTheList) {
    LevelManager& manager = MakeManager("Levels", &levels);
    // Level 5 is beyond the three names in the list, yet it is restored as it stands; restoring
    // does not clamp to the list.
    manager.RestoreState(Nrbf::ToValue(LevelManager::SaveData{5, 4}));
    EXPECT_EQ(manager.level, 5);
    EXPECT_EQ(manager.prevLevel, 4);
    EXPECT_EQ(manager.levelList, &levels.list);
}

TEST_F(LevelManagerTest, CaptureHoldsLevelThenPrevLevel) {
    LevelManager& manager = MakeManager("Levels", &levels);
    manager.level = 9;
    manager.prevLevel = 8;
    const Nrbf::Value record = manager.CaptureState();
    const Nrbf::ClassObject& object = record.AsClass();
    EXPECT_EQ(object.Name(), "LevelManager+SaveData");
    ASSERT_EQ(object.MemberCount(), 2u);
    EXPECT_EQ(object.MemberInfoAt(0).name, "level");
    EXPECT_EQ(object.ValueAt(0).AsInt32(), 9);
    EXPECT_EQ(object.MemberInfoAt(1).name, "prevLevel");
    EXPECT_EQ(object.ValueAt(1).AsInt32(), 8);
}

TEST_F(LevelManagerTest, ARecordOfAnotherKindIsRefusedAndChangesNothing) {
    LevelManager& manager = MakeManager("Levels", &levels);
    manager.level = 2;
    // A bare integer is not a class record at all, so it is refused before either index is set.
    EXPECT_THROW(manager.RestoreState(Nrbf::Value::Int32(5)), Nrbf::FormatError);
    EXPECT_EQ(manager.level, 2);
}

TEST_F(LevelManagerTest, AMissingLevelListIsAnErrorAfterBecomingInstance) {
    LevelManager& manager = MakeManager("Levels", nullptr);
    // The manager claims the instance before it looks at its list, so a missing list leaves a
    // registered manager with an empty list and an error in the log.
    EXPECT_EQ(LevelManager::Instance.TryGet(), &manager);
    EXPECT_TRUE(manager.levelList->empty());
    EXPECT_TRUE(world.log.Contains(Engine::LogLevel::Error, "no level list"));
}

TEST(LevelListTest, ReadsTheSceneNamesInOrder) {
    LevelList levels;
    levels.LoadFields(nlohmann::json{{"list", {"A", "B"}}});
    EXPECT_EQ(levels.list, (std::vector<std::string>{"A", "B"}));
}

TEST(LevelListTest, RefusesAListThatIsNotOfNames) {
    LevelList levels;
    EXPECT_THROW(levels.LoadFields(nlohmann::json{{"list", "A"}}), Engine::AssetError);
    // Here the value is an array, but its element is a number; the line above covers a value that
    // is no array.
    EXPECT_THROW(levels.LoadFields(nlohmann::json{{"list", {1}}}), Engine::AssetError);
}

}  // namespace
