/*
 * Supports the tests that drive the whole game, in two separate ways. The measuring functions
 * build the real game scene inside the test process, without a window, and project its parts to
 * window pixels, so a test need not hard-code coordinates. The running functions start the game
 * binary through the shell and hand back its exit code, its output or its parsed summary. ReadPng
 * and PixelAt look into a picture on disk with rows counted from the bottom.
 */
#include "game_run.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "app/scenes/content.h"
#include "app/scenes/game_scene.h"
#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/paths.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/characters/characters.h"
#include "game/flow/transition_events.h"
#include "game/grid/slot_detector.h"
#include "support/temp_folder.h"

#include <stb_image.h>

namespace AppTest {

namespace {

constexpr glm::ivec2 kWindow{540, 960};

glm::vec2 Centre(const Engine::Button& button) {
    return button.Object().GetComponent<Engine::UiRect>()->WorldRect().Center();
}

// The game scene built and started in a headless world laid out like the window, one frame on,
// so that the camera rig has taken the grid's view.
struct StartedGame {
    // Members are destroyed in reverse order: the scene goes first, then the world it was built
    // in, then the content, and the data folder last.
    ScopedDataFolder folder;
    App::Content content;
    Engine::World world;
    // Optional because the scene can only be built in the constructor body, once the content is
    // loaded and the world has its systems.
    std::optional<App::GameScene> game;

    StartedGame() {
        App::LoadContent(content, std::filesystem::path(MUNCHFIRE_SOURCE_DIR) / "assets");
        Engine::Input::Of(world);
        world.AddSystem<Engine::PhysicsWorld>();
        world.AddSystem<Engine::UiSystem>().ScreenSize(kWindow);
        game.emplace(App::BuildGameScene(world, content));
        world.StartScene(game->scene);
        // The viewport must be set before any projection, and before the tick, so that the frame
        // already runs with the window's proportions.
        Engine::Camera::Main()->ViewportSize(kWindow);
        world.Tick(1.0f / 60.0f);
    }

    glm::vec2 OnScreen(glm::vec3 at) const {
        return glm::vec2(Engine::Camera::Main()->WorldToScreen(at));
    }
    glm::vec2 RectCentre(const char* name) const {
        return game->scene.Find(name)->GetComponent<Engine::UiRect>()->WorldRect().Center();
    }
};

}  // namespace

SceneLayout MeasureLayout() {
    StartedGame started;
    const App::GameScene& game = *started.game;
    SceneLayout layout{};
    for (int i = 0; i < 16; ++i) {
        // Slots are numbered by their order in detectorList, so a change of that order moves every
        // measured slot.
        const glm::vec3 at =
            game.grid.detectorList.at(static_cast<std::size_t>(i))->GetTransform().Position();
        layout.slot[i] = started.OnScreen(at);
    }
    layout.buyFood = Centre(game.buyFood);
    layout.buyDrink = Centre(game.buyDrink);
    layout.moneyLabel = started.RectCentre("Money");
    return layout;
}

glm::vec2 ItemPixel(int slot) {
    // Measured like the layout, raised to the height where items stand over their tile.
    StartedGame started;
    const auto& detector = *started.game->grid.detectorList.at(static_cast<std::size_t>(slot));
    // Starts from the detector's parent, not the detector itself as MeasureLayout does.
    return started.OnScreen(detector.GetTransform().Parent()->Position() +
                            glm::vec3(0.0f, 0.32f, 0.0f));
}

ArenaLayout MeasureArena() {
    StartedGame started;
    App::GameScene& game = *started.game;
    game.cycle.SetState(Game::TransitionEvents::State::SHOOT);
    // 120 frames of 1/60 s are two simulated seconds, which let the camera come to rest before
    // anything is projected.
    for (int frame = 0; frame < 120; ++frame)
        started.world.Tick(1.0f / 60.0f);
    const glm::vec3 torso = game.player.GetTransform().Position() + glm::vec3(0.0f, 0.75f, 0.0f);
    return {started.OnScreen(torso), started.RectCentre("ENERGY Value"),
            started.RectCentre("MONEY Value")};
}

std::map<std::string, long> SummaryOf(const std::string& output) {
    std::istringstream lines(output);
    std::string line, last;
    // Each match replaces the one before, so the last summary wins. Without one, `last` stays
    // empty and so does the map.
    while (std::getline(lines, line))
        if (line.rfind("frames=", 0) == 0)
            last = line;
    std::map<std::string, long> values;
    std::istringstream pairs(last);
    // "frames=30 level=4" gives frames 30 and level 4. A word without '=' is skipped, while a
    // value that does not start with a number makes std::stol throw.
    for (std::string pair; pairs >> pair;) {
        const auto eq = pair.find('=');
        if (eq != std::string::npos)
            values[pair.substr(0, eq)] = std::stol(pair.substr(eq + 1));
    }
    return values;
}

int RunGame(const std::string& environment, const std::string& arguments) {
    const std::string command =
        environment + " " + MUNCHFIRE_BINARY + " " + arguments + " > /dev/null 2>&1";
    // std::system returns a wait status, not an exit code: an exit with 2 has to be unpacked to
    // give 2. A shell ended by a signal has no exit code and gives -1.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string GameOutput(const std::string& environment, const std::string& arguments) {
    return CommandOutput(environment + " " + MUNCHFIRE_BINARY + " " + arguments);
}

std::string CommandOutput(const std::string& shellCommand) {
    // The redirection is appended to the text, so in a list such as "a; b" it would bind to the
    // last command only.
    const std::string command = shellCommand + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        throw std::runtime_error("cannot run " + command);
    std::string output;
    char buffer[4096];
    // Appends exactly the bytes read, as the buffer has no terminator. A count of 0 means that the
    // command has closed its output.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

Engine::Image ReadPng(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds, which the row size and
    // PixelAt's index rely on.
    stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (data == nullptr)
        throw std::runtime_error("cannot read " + file.string());
    Engine::Image image(width, height);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // The decoder delivers the top row first, so rows are copied in reverse: with a height of
        // 3, row 0 of the image comes from row 2 of the file.
        std::copy(
            data + row * static_cast<std::size_t>(height - 1 - y),
            data + row * static_cast<std::size_t>(height - y),
            image.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    }
    stbi_image_free(data);
    return image;
}

glm::vec4 PixelAt(const Engine::Image& image, glm::vec2 p) {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        throw std::out_of_range("pixel");
    // Four bytes a pixel: in an image 540 wide, the point (10, 2) starts at byte (2 * 540 + 10) *
    // 4 = 4360.
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return glm::vec4(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2],
                     image.pixels[i + 3]) /
           255.0f;
}

}  // namespace AppTest
