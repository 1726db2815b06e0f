/*
 * Checks a bar that shows progress within a group of four levels, together with the names of the
 * current level and of the group's boss. Creating the bar and stepping the world loads the saved
 * level, and later advances reach the bar through onLevel. The settings outlive the bar, so its
 * subscription has to end with it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/indicators/level_progress_bar.h"
#include "game/levels/level_settings.h"
#include "game/stats/player_stats.h"
#include "support/test_world.h"

namespace Game {
namespace {

// The level counts from 0 and the texts count from 1.
struct LevelCase {
    int level;
    float fill;
    const char* current;
    const char* boss;
};

class LevelProgressBarTest : public ::testing::TestWithParam<LevelCase> {
protected:
    LevelProgressBarTest() {
        levels.stats = &stats;
        // Twelve levels hold the highest case, 10. A shorter list would wrap that saved level on
        // loading.
        levels.levelList.resize(12);
    }

    LevelProgressBar& MakeBar() {
        Engine::SceneObject& object = world.Create("LevelBar");
        bar = &object.AddComponent<LevelProgressBar>();
        bar->levelSettings = &levels;
        bar->image = Engine::Ref(object.AddComponent<Engine::UiImage>());
        bar->currentLevel = Engine::Ref(world.Create("Current").AddComponent<Engine::UiText>());
        bar->bossLevel = Engine::Ref(world.Create("Boss").AddComponent<Engine::UiText>());
        world.Step(1);
        return *bar;
    }
    void ExpectShows(const LevelCase& c) const {
        EXPECT_FLOAT_EQ(bar->image->fillAmount, c.fill) << "level " << c.level;
        EXPECT_EQ(bar->currentLevel->text, c.current);
        EXPECT_EQ(bar->bossLevel->text, c.boss);
    }

    TestSupport::TestWorld world;
    PlayerStats stats;
    LevelSettings levels;
    LevelProgressBar* bar = nullptr;
};

TEST_P(LevelProgressBarTest, ShowsTheSavedLevelBeforeTheFirstFrameAndEveryAdvance) {
    const LevelCase& c = GetParam();
    levels.level = c.level;
    levels.Save();
    // Cleared after saving, so a level other than 0 can come only from the file.
    levels.level = 0;
    MakeBar();
    EXPECT_EQ(levels.level, c.level) << "the bar loads the progress";
    ExpectShows(c);
}

// Level 10 is the third of its group, as 10 % 4 = 2, so the fill is 3 / 4 and the boss is level
// 12.
INSTANTIATE_TEST_SUITE_P(Levels, LevelProgressBarTest,
                         ::testing::Values(LevelCase{0, 0.25f, "LVL1", "LVL4"},
                                           LevelCase{1, 0.5f, "LVL2", "LVL4"},
                                           LevelCase{3, 1.0f, "LVL4", "LVL4"},
                                           LevelCase{4, 0.25f, "LVL5", "LVL8"},
                                           LevelCase{10, 0.75f, "LVL11", "LVL12"}));

// A plain TEST_F has no parameter, so GetParam must not be called here.
TEST_F(LevelProgressBarTest, FollowsEveryAdvanceWhileItLivesAndNoLonger) {
    const std::size_t before = levels.onLevel.ListenerCount();
    MakeBar();
    levels.NextLevel();
    ExpectShows({1, 0.5f, "LVL2", "LVL4"});
    // Set directly, without an event. NextLevel then announces 7, the last of its group, where the
    // bar is full and both texts agree.
    levels.level = 6;
    levels.NextLevel();
    ExpectShows({7, 1.0f, "LVL8", "LVL8"});
    world.Scene().Destroy(bar->Object());
    world.Step(1);
    EXPECT_EQ(levels.onLevel.ListenerCount(), before) << "the settings outlive the scene";
    levels.NextLevel();
}

}  // namespace
}  // namespace Game
