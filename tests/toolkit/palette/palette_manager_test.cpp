/*
 * Checks how a manager turns one palette index into a variant for the changers in its list, and
 * when it writes that variant to their materials. Activating the manager's object runs its
 * creation step, which compares the current and previous level and settles whether the old colours
 * stay; the next world step applies the index. A level manager therefore has to be added before
 * the palette manager. Test materials encode the variant number in their red channel, so the
 * outcome can be read back from the colour.
 */
#include "toolkit/palette/palette_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/material.h"
#include "support/test_world.h"
#include "toolkit/managers/level_list.h"
#include "toolkit/managers/level_manager.h"
#include "toolkit/palette/palette_albedo.h"

namespace {

// Variant i of every changer is the colour (i, 0, 0, 1), so a material shows its variant.
PaletteAlbedo MakeChanger(int variants) {
    PaletteAlbedo changer;
    changer.material = std::make_shared<Engine::Material>("Changer");
    for (int i = 0; i < variants; ++i)
        changer.list.push_back({static_cast<float>(i), 0.0f, 0.0f, 1.0f});
    // Kept equal to the size of the list, because the changer wraps its index by this count before
    // picking a colour.
    changer.paletteCount = variants;
    return changer;
}

// Tests first paint a value such as 7 or 9, which no changer here holds, so reading it back means
// nothing was written.
float ShownVariant(const PaletteAlbedo& changer) {
    return changer.material->Color().r;
}

class PaletteManagerTest : public ::testing::Test {
protected:
    PaletteManagerTest() { levels.list = {"Level1", "Level2"}; }

    void AddLevelManager(int level, int prevLevel) {
        Engine::SceneObject& object = world.Create("Levels");
        // Inactive while the fields are filled, so that the manager's creation step sees the
        // levels. They count from 0: level 4 is logged as "level 5".
        object.SetActive(false);
        auto& manager = object.AddComponent<LevelManager>();
        manager.gameLevels.list = &levels;
        manager.level = level;
        manager.prevLevel = prevLevel;
        object.SetActive(true);
    }

    /// A manager whose fields are set before its creation step, as a loaded scene does; its
    /// first-frame step runs at the next frame.
    PaletteManager& AddManager(std::vector<PaletteChanger*> list, int count, bool randomOnAwake,
                               bool randomForNewLevel = false) {
        Engine::SceneObject& object = world.Create("Palettes");
        object.SetActive(false);
        auto& manager = object.AddComponent<PaletteManager>();
        manager.list = std::move(list);
        manager.paletteCount = count;
        manager.randomOnAwake = randomOnAwake;
        manager.randomForNewLevel = randomForNewLevel;
        object.SetActive(true);
        return manager;
    }

    // Declared before the world and so destroyed after it, since level managers in the world hold
    // its address.
    LevelList levels;
    TestSupport::TestWorld world;
};

TEST_F(PaletteManagerTest, EachChangerWrapsTheManagersIndexByItsOwnCount) {
    PaletteAlbedo two = MakeChanger(2), three = MakeChanger(3), five = MakeChanger(5);
    PaletteManager& manager = AddManager({&two, &three, &five}, 6, false);
    // Index 4 fits the manager's own count of 6, then wraps per changer: 4 % 2 = 0, 4 % 3 = 1 and
    // 4 % 5 = 4.
    manager.Index(4);
    EXPECT_EQ(two.index, 0);
    EXPECT_EQ(three.index, 1);
    EXPECT_EQ(five.index, 4);
    EXPECT_EQ(ShownVariant(five), 4.0f);
    EXPECT_EQ(ShownVariant(three), 1.0f);
}

TEST_F(PaletteManagerTest, WritingIndexClampsToThePaletteCount) {
    PaletteAlbedo three = MakeChanger(3);
    // The null entry stands for an empty slot in the list, which must be passed over when the
    // index is applied.
    PaletteManager& manager = AddManager({&three, nullptr}, 3, false);
    manager.Index(9);
    EXPECT_EQ(manager.Index(), 2);
    manager.Index(-4);
    EXPECT_EQ(manager.Index(), 0);
    manager.paletteCount = 0;
    // With a count of 0 the upper bound would be -1, so the lower bound of 0 has to win.
    manager.Index(3);
    EXPECT_EQ(manager.Index(), 0) << "no palettes leaves only 0";
}

TEST_F(PaletteManagerTest, BecomesTheInstanceAndAppliesAtTheFirstFrameWithoutALevelManager) {
    PaletteAlbedo three = MakeChanger(3);
    three.material->Color({9, 9, 9, 1});
    PaletteManager& manager = AddManager({&three}, 3, false);
    // Set after the creation step and still honoured, because the index is applied at the first
    // frame.
    manager.index = 2;
    EXPECT_EQ(PaletteManager::Instance.TryGet(), &manager);
    EXPECT_EQ(ShownVariant(three), 9.0f) << "nothing before the first frame";
    world.Step();
    EXPECT_EQ(ShownVariant(three), 2.0f);
}

TEST_F(PaletteManagerTest, TheSameLevelAgainKeepsThePreviousColours) {
    AddLevelManager(3, 3);
    PaletteAlbedo three = MakeChanger(3);
    three.material->Color({7, 7, 7, 1});
    PaletteManager& manager = AddManager({&three}, 3, true);
    // Runs three frames, so that colours applied late would show as well. The random draw is
    // switched on, yet the material stays as it was.
    world.Step(3);
    EXPECT_TRUE(manager.keepPalette);
    EXPECT_EQ(ShownVariant(three), 7.0f) << "nothing is written to the material";
    EXPECT_EQ(world.log.Entries().size(), 0u);
}

TEST_F(PaletteManagerTest, ANewLevelLogsBothIndicesAndApplies) {
    AddLevelManager(4, 3);
    PaletteAlbedo three = MakeChanger(3);
    three.material->Color({7, 7, 7, 1});
    PaletteManager& manager = AddManager({&three}, 3, false);
    manager.index = 1;
    EXPECT_FALSE(manager.keepPalette);
    // Checked before any step: the comparison of levels and its message belong to the creation
    // step, while the colours follow a frame later.
    ASSERT_EQ(world.log.Entries().size(), 1u);
    EXPECT_EQ(world.log.Entries().front().message, "level 5 follows level 4: new colours");
    world.Step();
    EXPECT_EQ(ShownVariant(three), 1.0f);
}

TEST_F(PaletteManagerTest, RandomForNewLevelAppliesWhateverTheLevel) {
    // The same level twice would normally keep the old colours; randomForNewLevel overrides that
    // and skips the level comparison with its message.
    AddLevelManager(2, 2);
    PaletteAlbedo three = MakeChanger(3);
    three.material->Color({7, 7, 7, 1});
    PaletteManager& manager = AddManager({&three}, 3, false, true);
    manager.index = 2;
    world.Step();
    EXPECT_FALSE(manager.keepPalette);
    EXPECT_EQ(ShownVariant(three), 2.0f);
    EXPECT_TRUE(world.log.Entries().empty()) << "no level line is logged";
}

TEST_F(PaletteManagerTest, AMissingChangerListDoesNothing) {
    // The draw is on although there is nothing to colour, so both the first-frame step and a
    // direct write meet an empty list.
    PaletteManager& manager = AddManager({}, 3, true);
    EXPECT_NO_THROW(world.Step());
    EXPECT_NO_THROW(manager.Index(1));
}

// The draw at scene start takes [0, paletteCount - 1): the last palette never comes up.
struct DrawCase {
    int paletteCount;
    // The complete set of indices expected over the seeds, not just a bound on them.
    std::set<int> drawn;
};

class PaletteDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(PaletteDrawTest, TheRandomDrawNeverGivesTheLastPalette) {
    std::set<int> seen;
    // One fixed seed gives one draw, so forty fresh worlds are needed to see the range. Comparing
    // whole sets catches a value that is missing as well as one too many.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        TestSupport::TestWorld world(seed);
        // Five variants exceed the largest count tested, so wrapping leaves the drawn index
        // unchanged and the colour can be compared with it directly.
        PaletteAlbedo changer = MakeChanger(5);
        Engine::SceneObject& object = world.Create("Palettes");
        object.SetActive(false);
        auto& manager = object.AddComponent<PaletteManager>();
        manager.list = {&changer};
        manager.paletteCount = GetParam().paletteCount;
        manager.randomOnAwake = true;
        object.SetActive(true);
        world.Step();
        seen.insert(manager.index);
        EXPECT_EQ(ShownVariant(changer), static_cast<float>(manager.index)) << "applied";
    }
    EXPECT_EQ(seen, GetParam().drawn);
}

// A count of 3 draws from [0, 2), giving 0 or 1, and 2 draws from [0, 1), giving 0. A count of 1
// leaves the empty range [0, 0), which must still give 0.
INSTANTIATE_TEST_SUITE_P(Counts, PaletteDrawTest,
                         ::testing::Values(DrawCase{3, {0, 1}}, DrawCase{2, {0}},
                                           DrawCase{1, {0}}));

}  // namespace
