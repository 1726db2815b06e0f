#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/characters/characters.h"
#include "game/flow/transition_events.h"
#include "game/grid/grid_spacer.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_item.h"
#include "game/levels/level_settings.h"
#include "game/spawning/enemy_spawner.h"
#include "game/stats/player_stats.h"
#include "integration_start.h"

// Named, as the test sources are built together and share helper names.
namespace ScreenStates {

using AppTest::GameStart;

// The shapes a player's window takes: portrait phones, a wide window and an old 4:3 screen.
struct WindowShape {
    const char* name;
    glm::ivec2 pixels;
};
const WindowShape kWindowShapes[] = {{"Phone9x16", {540, 960}},
                                     {"Phone9x21", {450, 1050}},
                                     {"Wide16x9", {960, 540}},
                                     {"Square4x3", {1024, 768}}};

// One screen the game can show: how a player gets there, the interface elements it shows that
// must lie apart from each other and inside the window, and those meant to pass over the rest
// (the money flying from a sale), which must only stay inside it. A panel over the play lists
// its own parts only: what it covers is meant to lie under it. New screens and elements are
// added here as rows.
struct ScreenState {
    const char* name;
    std::function<void(GameStart&)> enter;
    std::vector<std::string> parts;
    std::vector<std::string> overlays = {};
};

// The most the game can show in its growing texts: money near the counter's end, a loop well on.
void ShowLargest(GameStart& start) {
    App::GameScene& game = start.Game();
    game.grid.stats->score = 999999999;
    game.managers.record.loop = 12;
    game.victory.tracker.ShowLoop();
}

void EnterMerge(GameStart& start) {
    App::GameScene& game = start.Game();
    start.Step();
    start.Tap(game.buyFood.Object().Name());
    start.Tap(game.buyFood.Object().Name());
    game.action.Object().SetActive(true);  // as the tutorial's last step shows it
    ShowLargest(start);
    start.Step(5);
}

void EnterMergeWithToast(GameStart& start) {
    EnterMerge(start);
    App::GameScene& game = start.Game();
    const std::int32_t money = game.grid.stats->score;
    game.grid.stats->score = 0;
    start.Tap(game.buyDrink.Object().Name());
    game.grid.stats->score = money;
    start.Step();
}

void EnterSale(GameStart& start) {
    EnterMerge(start);
    App::GameScene& game = start.Game();
    for (const auto& detector : game.grid.detectorList) {
        if (Game::SlotItem* item = detector->GetSlotItem()) {
            game.bin.bin.Sell(*item);
            break;
        }
    }
    start.Step(6);
}

void EnterArena(GameStart& start) {
    EnterMerge(start);
    start.Game().cycle.SetState(Game::TransitionEvents::State::SHOOT);
    start.Step(100);
    start.test.StepSeconds(1.0f);
}

// Cleared, with the chef far from the exit, so that the sign that stands in for it shows.
void EnterCleared(GameStart& start) {
    EnterArena(start);
    App::GameScene& game = start.Game();
    game.spawner.DisableEnemies();
    game.spawner.levelCompleted = true;
    game.spawner.onLevelCleared.Invoke();
    game.player.GetTransform().Position({-18.0f, 0.0f, -20.0f});
    start.test.StepSeconds(2.0f);
}

void EnterLost(GameStart& start) {
    EnterArena(start);
    start.Find("Lost").SetActive(true);
    start.Step();
}

void EnterPause(GameStart& start) {
    EnterMerge(start);
    start.Tap("Pause Button");
    start.Step();
}

void EnterSettings(GameStart& start) {
    EnterPause(start);
    start.Tap("Pause Settings");
    start.Step();
}

void EnterVictory(GameStart& start) {
    EnterArena(start);
    App::GameScene& game = start.Game();
    auto& levels = start.content.assets.Get<Game::LevelSettings>("LevelSettings");
    levels.level = static_cast<std::int32_t>(levels.levelList.size()) - 1;
    game.spawner.levelCompleted = true;
    game.spawner.onLevelCleared.Invoke();
    game.cycle.ShootOut();
    start.Step(30);
}

const std::vector<std::string> kMergeParts = {
    "Power",        "LevelBar",  "Money",           "MergeHint",     "Settings Backing", "FIGHT!",
    "Pause Button", "Sell Slot", "Loop Label Text", "Buy food\n200", "Buy drink\n200"};
const std::vector<std::string> kArenaParts = {
    "ENERGY",    "MONEY",        "LevelBar",           "EnemyBar",
    "StickHint", "EnergyChange", "Arena Pause Button", "Loop Label Text"};

std::vector<std::string> With(std::vector<std::string> parts,
                              const std::vector<std::string>& more) {
    parts.insert(parts.end(), more.begin(), more.end());
    return parts;
}

const std::vector<ScreenState>& ScreenStates() {
    static const std::vector<ScreenState> states = {
        {"Merge", EnterMerge, kMergeParts},
        {"MergeWithToast", EnterMergeWithToast, With(kMergeParts, {"Refusal"})},
        {"Sale", EnterSale, kMergeParts, {"Sale Money"}},
        {"Arena", EnterArena, kArenaParts},
        {"ArenaCleared", EnterCleared, With(kArenaParts, {"Cleared", "Exit Sign"})},
        {"Lost", EnterLost, With(kArenaParts, {"Lost"})},
        {"Pause", EnterPause, {"Pause Resume", "Pause Settings", "Pause Quit"}},
        {"Settings",
         EnterSettings,
         {"Settings Tab", "About Tab", "Sound Toggle", "Music Toggle", "Vibration Toggle",
          "Reset Progress", "Settings Close"}},
        {"Victory", EnterVictory, {"Victory Title", "Victory Body", "Victory Next"}},
    };
    return states;
}

constexpr float kSlack = 0.5f;

bool Overlap(const Engine::PixelRect& a, const Engine::PixelRect& b) {
    const float wide = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const float high = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return wide > kSlack && high > kSlack;
}

bool InWindow(const Engine::PixelRect& rect, glm::ivec2 window) {
    return rect.min.x >= -kSlack && rect.min.y >= -kSlack &&
           rect.max.x <= static_cast<float>(window.x) + kSlack &&
           rect.max.y <= static_cast<float>(window.y) + kSlack;
}

struct Case {
    ScreenState state;
    WindowShape shape;
};

class ScreenLayoutTest : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenLayoutTest, ShowsItsPartsApartInsideTheWindow) {
    const auto& [state, shape] = GetParam();
    GameStart start(true, false, shape.pixels);
    state.enter(start);
    start.ui.RaycastAll(glm::vec2(0.0f));  // a fresh layout at the window's size
    std::vector<std::pair<std::string, Engine::PixelRect>> shown;
    for (const std::string& name : state.parts) {
        Engine::SceneObject& part = start.Find(name);
        ASSERT_TRUE(part.ActiveInHierarchy()) << name << " shows";
        shown.emplace_back(name, part.GetComponent<Engine::UiRect>()->WorldRect());
    }
    for (const std::string& name : state.overlays) {
        Engine::SceneObject& overlay = start.Find(name);
        ASSERT_TRUE(overlay.ActiveInHierarchy()) << name << " shows";
        EXPECT_TRUE(InWindow(overlay.GetComponent<Engine::UiRect>()->WorldRect(), shape.pixels))
            << name << " leaves it";
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(InWindow(shown[i].second, shape.pixels)) << shown[i].first << " leaves it";
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(Overlap(shown[i].second, shown[j].second))
                << shown[i].first << " overlaps " << shown[j].first;
    }
}

// The growing texts keep to one line at the most they can show.
TEST_P(ScreenLayoutTest, KeepsItsGrowingTextsOnOneLine) {
    const auto& [state, shape] = GetParam();
    GameStart start(true, false, shape.pixels);
    state.enter(start);
    start.Step(3);
    for (const char* name : {"Money Text", "MONEY Value Text", "Loop Label Text"}) {
        Engine::SceneObject* object = start.test.World().ActiveScene().Find(name);
        if (!object || !object->ActiveInHierarchy())
            continue;
        auto& text = *object->GetComponent<Engine::UiText>();
        const auto& rect = *object->GetComponent<Engine::UiRect>();
        const float scale = Engine::Canvas::ShorterSideScale(glm::vec2(shape.pixels));
        EXPECT_EQ(text.LayOut(rect.WorldRect(), scale).lines.size(), 1u)
            << name << " \"" << text.text << "\"";
    }
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const ScreenState& state : ScreenStates())
        for (const WindowShape& shape : kWindowShapes)
            cases.push_back({state, shape});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(States, ScreenLayoutTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             return std::string(info.param.state.name) + "In" +
                                    info.param.shape.name;
                         });

}  // namespace ScreenStates
