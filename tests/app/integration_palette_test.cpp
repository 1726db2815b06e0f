/*
 * Checks on the running headless game that its scene colours come from the palette assets and
 * change when the level does. A test builds its own GameStart, steps a frame, then reads colours
 * through the shared materials of named objects. The level is moved through the LevelSettings
 * asset, and a frame later the result is read from the palette index and from the level manager's
 * level and prevLevel.
 */
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/levels/level_settings.h"
#include "integration_start.h"
#include "toolkit/managers/level_manager.h"
#include "toolkit/palette/palette_manager.h"

namespace {

using AppTest::GameStart;

// Returns a copy, so a reading taken before a palette change keeps its value afterwards. The
// object must carry the renderer itself, as the result of GetComponent is not checked.
glm::vec4 ColourOf(GameStart& start, const char* object) {
    return start.Find(object).GetComponent<Engine::MeshRenderer>()->SharedMaterial()->Color();
}

TEST(IntegrationPalette, TheSceneDrawsEveryPaletteMaterial) {
    GameStart start;
    for (const char* object : {"Lawn", "Board", "Detector", "Wall"}) {
        const auto& material =
            start.Find(object).GetComponent<Engine::MeshRenderer>()->SharedMaterial();
        // One PaletteChanger holding this very material is enough; another material of equal
        // colour does not count.
        bool fromAsset = false;
        for (const PaletteChanger* changer : start.content.assets.All<PaletteChanger>())
            fromAsset = fromAsset || changer->material == material;
        EXPECT_TRUE(fromAsset) << object << " draws " << material->name;
    }
}

TEST(IntegrationPalette, EveryClearedLevelBringsAnotherPaletteAndLogsTheChange) {
    GameStart start;
    App::GameScene& game = start.Game();
    start.Step();
    auto& levels = start.content.assets.Get<Game::LevelSettings>("LevelSettings");
    ASSERT_EQ(levels.level, 0);
    // The before-values are read afresh in each pass, so a palette has to differ from the one just
    // before it, not from all earlier ones.
    for (int next = 1; next <= 3; ++next) {
        const glm::vec4 lawn = ColourOf(start, "Lawn");
        const glm::vec4 table = ColourOf(start, "Board");
        const int palette = game.palettes.index;
        levels.NextLevel();
        start.Step();
        EXPECT_NE(game.palettes.index, palette) << "level " << next;
        EXPECT_NE(ColourOf(start, "Lawn"), lawn) << "level " << next;
        EXPECT_NE(ColourOf(start, "Board"), table) << "level " << next;
        EXPECT_EQ(game.levelManager.level, next);
        EXPECT_EQ(game.levelManager.prevLevel, next - 1);
    }
    // The log counts from 1 and the asset from 0: the step from 0 to 1 is logged as level 2
    // following level 1.
    EXPECT_TRUE(
        start.test.log.Contains(Engine::LogLevel::Info, "level 2 follows level 1: new colours"));
    EXPECT_TRUE(
        start.test.log.Contains(Engine::LogLevel::Info, "level 4 follows level 3: new colours"));
}

TEST(IntegrationPalette, PlayingTheSameLevelAgainKeepsThePalette) {
    GameStart start;
    App::GameScene& game = start.Game();
    start.Step();
    const glm::vec4 lawn = ColourOf(start, "Lawn");
    // The arena's start reloads the level; it has not changed.
    start.content.assets.Get<Game::LevelSettings>("LevelSettings").Load();
    start.Step();
    EXPECT_EQ(ColourOf(start, "Lawn"), lawn);
    // After a real change prevLevel stays one behind, as the test above checks; equal values mean
    // that no change was seen.
    EXPECT_EQ(game.levelManager.prevLevel, game.levelManager.level);
}

}  // namespace
