#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/integration_start.h"
#include "engine/platform/paths.h"
#include "game/stats/player_stats.h"
#include "game_run.h"
#include "support/temp_folder.h"

namespace {

using AppTest::PixelAt;

// The real window on an X server of its own where Xvfb is installed (as CI has it), else SDL's
// offscreen window; both draw through the same GL path. The runs ask for kWindowSize, since the
// default window shrinks to fit a screen of this height.
std::string ScreenPrefix() {
    if (std::system("command -v xvfb-run > /dev/null") == 0)
        return "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 540x960x24'";
    return "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";
}

constexpr const char* kWindowSize = " --size 540x960 ";

// The shipped stats asset's name and version, so that the game takes this save as its own.
void SaveStats(const std::filesystem::path& folder, int slot, Game::FoodType type, int level) {
    const std::string previous = Engine::Paths::PersistentDataPath();
    Engine::Paths::SetPersistentDataPath(folder);
    Game::PlayerStats stats;
    stats.name = "PlayerStats";
    stats.version = 1;
    stats.score = 1000;
    stats.inventory[static_cast<std::size_t>(slot)] = {type, level};
    stats.Save();
    Engine::Paths::SetPersistentDataPath(previous);
}

void LoadStats(const std::filesystem::path& folder, Game::PlayerStats& stats) {
    const std::string previous = Engine::Paths::PersistentDataPath();
    Engine::Paths::SetPersistentDataPath(folder);
    stats.name = "PlayerStats";
    stats.version = 1;
    stats.Load();
    Engine::Paths::SetPersistentDataPath(previous);
}

bool Creamy(glm::vec4 c) {
    return c.r > 0.7f && c.g > 0.65f && c.b > 0.55f;
}
bool Greenish(glm::vec4 c) {
    return c.g > c.r + 0.05f && c.g > c.b + 0.1f;
}

// The money label's yellow ink somewhere in its panel (150 x 65 pixels in this window).
bool MoneyInk(const Engine::Image& shot, glm::vec2 centre) {
    for (int dy = -25; dy <= 25; dy += 2) {
        for (int dx = -70; dx <= 70; ++dx) {
            const glm::vec4 c = PixelAt(shot, centre + glm::vec2(dx, dy));
            if (c.r > 0.8f && c.g > 0.65f && c.b < 0.45f)
                return true;
        }
    }
    return false;
}

// The desktop's OpenGL 3.3 path, and the OpenGL ES 3.0 path that the browser's WebGL 2 takes,
// each also with multisampled edges, which the screenshot must show as the window does.
class GameWindowDrawing : public ::testing::TestWithParam<const char*> {};

TEST_P(GameWindowDrawing, TheScreenshotShowsTheGridItsItemsAndTheMoney) {
    TempFolder data;
    SaveStats(data.Path(), 5, Game::FoodType::SOLID, 3);  // a green item of level 3 in slot 5
    AppTest::SaveConsent(data.Path());
    const auto shot = data.Path() / "shot.png";
    ASSERT_EQ(AppTest::RunGame(ScreenPrefix(), std::string(GetParam()) + kWindowSize +
                                                   "--frames 60 --fixed-dt 0.0166667 --data-dir " +
                                                   data.Path().string() + " --screenshot " +
                                                   shot.string()),
              0);
    const Engine::Image image = AppTest::ReadPng(shot);
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    const AppTest::SceneLayout layout = AppTest::MeasureLayout();
    for (int slot : {0, 3, 12, 15}) {
        EXPECT_TRUE(Creamy(PixelAt(image, layout.slot[slot]))) << "empty tile of slot " << slot;
    }
    EXPECT_TRUE(Greenish(PixelAt(image, AppTest::ItemPixel(5)))) << "the level-3 food in slot 5";
    EXPECT_TRUE(MoneyInk(image, layout.moneyLabel));
}

INSTANTIATE_TEST_SUITE_P(Paths, GameWindowDrawing,
                         ::testing::Values("", "--gles", "--msaa 4", "--gles --msaa 4"),
                         [](const auto& info) {
                             const std::string flags = info.param;
                             return std::string(flags.find("gles") != flags.npos ? "OpenGlEs"
                                                                                 : "OpenGl") +
                                    (flags.find("msaa") != flags.npos ? "Multisampled" : "");
                         });

// WCAG's relative luminance of an sRGB colour.
float Luminance(glm::vec3 c) {
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// Every text the gallery shows (both phases under every palette with the sale's flying money, the
// loop's label and the lost banner; the pause, settings, reset, consent, victory and refusal
// panels), and the exit sign's arrow, against the pixels of a band a few pixels around its
// glyphs: the worst tenth of that band (what lies closest to the ink) still leaves the usual
// 4.5:1 for text.
TEST(GameWindow, EveryTextReadsOnEveryPalette) {
    TempFolder data;
    const auto folder = data.Path() / "gallery";
    ASSERT_EQ(AppTest::RunGame(ScreenPrefix(), "--gallery " + folder.string()), 0);
    std::ifstream labels(folder / "labels.txt");
    std::map<std::string, Engine::Image> shots;
    std::set<std::string> palettes;
    std::map<std::string, std::set<std::string>> exitSigns;
    std::map<std::string, std::set<std::string>> shown;
    std::string line;
    int measured = 0;
    while (std::getline(labels, line)) {
        const std::size_t space = line.find(' '), tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string shot = line.substr(0, space);
        const std::string name = line.substr(space + 1, tab - space - 1);
        std::istringstream numbers(line.substr(tab + 1));
        glm::vec4 ink;
        glm::vec2 low, high;
        numbers >> ink.r >> ink.g >> ink.b >> ink.a >> low.x >> low.y >> high.x >> high.y;
        if (!shots.contains(shot))
            shots.emplace(shot, AppTest::ReadPng(folder / (shot + ".png")));
        const Engine::Image& image = shots.at(shot);
        std::vector<float> band;
        for (int y = static_cast<int>(low.y) - 6; y <= static_cast<int>(high.y) + 6; ++y) {
            for (int x = static_cast<int>(low.x) - 6; x <= static_cast<int>(high.x) + 6; ++x) {
                const bool inside =
                    x >= low.x - 2 && x <= high.x + 2 && y >= low.y - 2 && y <= high.y + 2;
                if (inside || x < 0 || y < 0 || x >= image.width || y >= image.height)
                    continue;
                band.push_back(Luminance(glm::vec3(PixelAt(image, glm::vec2(x, y)))));
            }
        }
        ASSERT_FALSE(band.empty()) << shot << ": " << name;
        const float text = Luminance(glm::vec3(ink));
        // Sorted from the band pixel nearest to the ink's luminance to the farthest.
        std::sort(band.begin(), band.end(),
                  [text](float a, float b) { return Contrast(a, text) < Contrast(b, text); });
        const float worst = band[band.size() / 10];
        EXPECT_GE(Contrast(text, worst), 4.5f) << shot << ": \"" << name << "\"";
        palettes.insert(shot.substr(0, shot.rfind('-')));
        if (shot.ends_with("-exit") && name.starts_with("Exit Sign"))
            exitSigns[shot.substr(0, shot.rfind('-'))].insert(name);
        shown[shot].insert(name);
        ++measured;
    }
    EXPECT_GE(palettes.size(), 3u) << "the shots of several palettes";
    EXPECT_GT(measured, 30);
    // The sign that stands in for an exit out of sight, its words and its arrow, on every palette.
    for (const std::string& palette : palettes) {
        if (!palette.starts_with("palette-"))
            continue;
        EXPECT_EQ(exitSigns[palette], (std::set<std::string>{"Exit Sign Arrow", "Exit Sign Text"}))
            << palette;
    }
    // The buttons, pop-ups and world labels were measured where they show, on every palette for
    // those that lie over the world.
    const std::vector<std::pair<std::string, std::string>> states = {
        {"pause", "Pause Resume Label"},
        {"settings", "Settings Tab Label"},
        {"settings", "Settings Close Label"},
        {"settings", "Vibration State"},
        {"settings", "Reset Progress Label"},
        {"reset", "Reset Yes Label"},
        {"consent-ticked", "Consent OK Label"},
        {"victory", "Victory Next Label"},
        {"toast", "Refusal Text"}};
    for (const auto& [shot, name] : states)
        EXPECT_TRUE(shown[shot].contains(name)) << shot << ": " << name;
    for (const std::string& palette : palettes) {
        if (!palette.starts_with("palette-"))
            continue;
        EXPECT_TRUE(shown[palette + "-sale"].contains("Sale Money Text")) << palette;
        EXPECT_TRUE(shown[palette + "-arena"].contains("Loop Label Text")) << palette;
        EXPECT_TRUE(shown[palette + "-lost"].contains("Lost Text")) << palette;
    }
    // Every screen in every window shape, its texts measured as the others are.
    for (const char* shape : {"9x16", "9x21", "16x9", "4x3"}) {
        for (const char* screen : {"consent", "consent-ticked", "merge", "toast", "sale", "pause",
                                   "settings", "reset", "arena", "cleared", "lost", "victory"})
            EXPECT_TRUE(shown.contains(std::string("shape-") + shape + "-" + screen))
                << shape << " " << screen;
    }
    // The enemies' sheet stands every preset in the arena; the titan's red body shows there and
    // not in the same arena without it.
    auto reds = [](const Engine::Image& image) {
        int count = 0;
        for (int y = 0; y < image.height; y += 2) {
            for (int x = 0; x < image.width; x += 2) {
                const glm::vec4 c = PixelAt(image, glm::vec2(x, y));
                count += c.r > 0.6f && c.g < 0.35f && c.b < 0.35f ? 1 : 0;
            }
        }
        return count;
    };
    ASSERT_TRUE(std::filesystem::exists(folder / "enemies.png"));
    EXPECT_GT(reds(AppTest::ReadPng(folder / "enemies.png")),
              reds(AppTest::ReadPng(folder / "palette-0-arena.png")) + 500);
}

// The benchmark's record: a line for every frame with its time, its phase and the enemies out.
TEST(GameWindow, FrameTimesHaveALineForEveryFrameWithItsPhase) {
    TempFolder data;
    const auto times = data.Path() / "frames.txt";
    ASSERT_EQ(AppTest::RunGame(ScreenPrefix(),
                               std::string(kWindowSize) +
                                   "--bot --seed 3 --frames 600 --fixed-dt 0.0166 --data-dir " +
                                   data.Path().string() + " --frame-times " + times.string()),
              0);
    std::ifstream in(times);
    std::map<std::string, int> phases;
    int lines = 0;
    double milliseconds = 0.0;
    std::string phase;
    int enemies = 0;
    int most = 0;
    while (in >> milliseconds >> phase >> enemies) {
        ++lines;
        ++phases[phase];
        most = std::max(most, enemies);
        EXPECT_GT(milliseconds, 0.0);
    }
    EXPECT_EQ(lines, 600);
    EXPECT_GT(phases["merge"], 0);
    EXPECT_GT(phases["arena"], 0) << "the bot fights from its fifth second on, enemies come later";
    EXPECT_GT(most, 0);
    for (const auto& [name, count] : phases) {
        EXPECT_TRUE(name == "start" || name == "merge" || name == "arena" || name == "transition")
            << name;
    }
}

TEST(GameWindow, HeadlessRunsNeedNoDisplay) {
    TempFolder data;
    AppTest::SaveConsent(data.Path());
    ASSERT_EQ(AppTest::RunGame("env -u DISPLAY SDL_VIDEODRIVER=dummy",
                               "--headless --frames 30 --data-dir " + data.Path().string()),
              0);
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "savesPlayerStats"));
}

// A person's session in a real X11 window: two taps on "buy food", then one item dragged onto
// the other, with real pointer events.
TEST(GameWindow, APlayerBuysAndMergesInARealWindow) {
    if (std::system("command -v xvfb-run > /dev/null && command -v xdotool > /dev/null") != 0) {
        GTEST_SKIP() << "xvfb-run and xdotool are needed";
    }
    TempFolder data;
    AppTest::SaveConsent(data.Path());
    const AppTest::SceneLayout layout = AppTest::MeasureLayout();
    auto x11 = [](glm::vec2 p) {  // X11 counts rows from the top
        return std::to_string(static_cast<int>(p.x)) + " " +
               std::to_string(959 - static_cast<int>(p.y));
    };
    const auto shot = data.Path() / "shot.png";
    const auto script = data.Path() / "play.sh";
    std::ofstream(script)
        << "set -e\n"
        << "\"" << MUNCHFIRE_BINARY << "\"" << kWindowSize << "--data-dir '" << data.Path().string()
        << "' --screenshot '" << shot.string() << "' &\n"
        << "game=$!\n"
        << "win=$(timeout 20 xdotool search --sync --onlyvisible --name Munchfire | head -1)\n"
        << "sleep 1\n"
        << "for i in 1 2; do xdotool mousemove --window $win " << x11(layout.buyFood)
        << " click 1; sleep 0.4; done\n"
        << "xdotool mousemove --window $win " << x11(layout.slot[0]) << " mousedown 1\n"
        << "sleep 0.3; xdotool mousemove --window $win "
        << x11((layout.slot[0] + layout.slot[1]) * 0.5f) << "; sleep 0.3\n"
        << "xdotool mousemove --window $win " << x11(layout.slot[1]) << "; sleep 0.3\n"
        << "xdotool mouseup 1; sleep 0.5\n"
        << "kill -TERM $game; wait $game\n";
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 timeout 120 xvfb-run -a -s '-screen 0 540x960x24' bash '" +
        script.string() + "' > '" + (data.Path() / "log").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(data.Path() / "log").rdbuf();

    Game::PlayerStats stats;
    LoadStats(data.Path(), stats);
    EXPECT_EQ(stats.score, 600);
    EXPECT_EQ(stats.inventory[0].type, Game::FoodType::EMPTY);
    EXPECT_EQ(stats.inventory[1], (Game::PlayerStats::ItemData{Game::FoodType::SOLID, 1}));
    const Engine::Image image = AppTest::ReadPng(shot);
    EXPECT_TRUE(Creamy(PixelAt(image, layout.slot[0]))) << "slot 0 is empty again";
}

}  // namespace

namespace {

bool ZombieGreen(glm::vec4 c) {
    return c.g > c.r + 0.08f && c.g > c.b + 0.1f;
}

// Pixels of `match` within `reach` of `centre`.
template <class F>
int CountMatching(const Engine::Image& shot, glm::vec2 centre, int reach, F match) {
    int found = 0;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const glm::vec2 p = centre + glm::vec2(dx, dy);
            if (p.x >= 0 && p.y >= 0 && p.x < shot.width && p.y < shot.height &&
                match(PixelAt(shot, p)))
                ++found;
        }
    return found;
}

// The bot fights from its fifth second on: the chef in the middle under the player camera, the
// energy and money labels, and green zombies on the sand.
TEST(GameWindow, TheArenaScreenshotShowsTheChefTheEnemiesAndTheLabels) {
    TempFolder data;
    const auto shot = data.Path() / "arena.png";
    ASSERT_EQ(AppTest::RunGame(ScreenPrefix(),
                               std::string(kWindowSize) +
                                   "--bot --seed 3 --frames 300 --fixed-dt 0.0166 --data-dir " +
                                   data.Path().string() + " --screenshot " + shot.string()),
              0);
    const Engine::Image image = AppTest::ReadPng(shot);
    const AppTest::ArenaLayout layout = AppTest::MeasureArena();
    auto white = [](glm::vec4 c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
    EXPECT_GT(CountMatching(image, layout.chef, 12, white), 20) << "the chef's white coat";
    auto blueInk = [](glm::vec4 c) { return c.b > 0.85f && c.r < 0.7f; };
    auto yellowInk = [](glm::vec4 c) { return c.r > 0.8f && c.g > 0.65f && c.b < 0.45f; };
    EXPECT_GT(CountMatching(image, layout.energyValue, 30, blueInk), 10) << "the energy number";
    EXPECT_GT(CountMatching(image, layout.moneyValue, 30, yellowInk), 10) << "the money number";
    // Anywhere on the sand, which the bot's chef may have led them across: the lawn beyond the
    // arena's edge shows only in the bottom rows.
    EXPECT_GT(CountMatching(image, {270, 520}, 400, ZombieGreen), 100) << "zombies in view";
}

}  // namespace
