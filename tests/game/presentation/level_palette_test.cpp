#include "game/presentation/level_palette.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "support/test_world.h"

namespace Game {
namespace {

// The palette of a new level is drawn as the palette manager draws, from [0, count - 1), and is
// never the one showing while another can be drawn.
TEST(LevelPaletteTest, ANewLevelNeverKeepsThePaletteOnScreen) {
    const struct {
        int count;
        int current;
    } cases[] = {{3, 0}, {3, 1}, {5, 0}, {5, 3}, {6, 4}};
    for (const auto& c : cases) {
        TestSupport::TestWorld test;
        Engine::SceneObject& object = test.Scene().CreateObject("Palettes");
        auto& palettes = object.AddComponent<PaletteManager>();
        palettes.paletteCount = c.count;
        auto& follower = object.AddComponent<LevelPalette>();
        follower.palettes = Engine::Ref(palettes);
        test.Step();
        bool sawEveryOther[8] = {};
        for (int draw = 0; draw < 200; ++draw) {
            const int next = follower.NextPalette(c.current);
            ASSERT_GE(next, 0);
            ASSERT_LT(next, c.count - 1) << "the last palette is never drawn";
            ASSERT_NE(next, c.current) << c.count;
            sawEveryOther[next] = true;
        }
        for (int p = 0; p < c.count - 1; ++p)
            EXPECT_TRUE(p == c.current || sawEveryOther[p]) << c.count << ": " << p;
    }
}

// With one palette to draw from (or none), there is no other to change to.
TEST(LevelPaletteTest, WithOneDrawablePaletteItStaysTheFirst) {
    for (int count : {0, 1, 2}) {
        TestSupport::TestWorld test;
        Engine::SceneObject& object = test.Scene().CreateObject("Palettes");
        auto& palettes = object.AddComponent<PaletteManager>();
        palettes.paletteCount = count;
        auto& follower = object.AddComponent<LevelPalette>();
        follower.palettes = Engine::Ref(palettes);
        test.Step();
        EXPECT_EQ(follower.NextPalette(0), 0) << count;
    }
}

}  // namespace
}  // namespace Game
