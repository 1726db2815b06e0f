// Frame time of the game's merge scene with a filled grid: offscreen (EGL on llvmpipe) when no
// display is set, the real X11 window under `xvfb-run -a bench/merge_scene_bench`.
#include <benchmark/benchmark.h>

// The GL entry points must come before anything that pulls in GL/gl.h.
#include "engine/render/gl/gl_api.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/scenes/content.h"
#include "app/scenes/game_scene.h"
#include "engine/core/process_state.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "engine/render/gl/window.h"
#include "engine/render/render_error.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "game/stats/player_stats.h"

namespace {

void BM_MergeSceneFrame(benchmark::State& state) {
    // The final 0 keeps a driver that the environment already names.
    if (std::getenv("DISPLAY") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Log::SetShowInfo(false);
    // Process-wide state is reset before and after the run, because the library may call this
    // function several times in one process.
    Engine::ProcessState::ResetAll();
    const auto folder =
        std::filesystem::temp_directory_path() / ("munchfire-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Engine::Paths::SetPersistentDataPath(folder);
    Engine::WindowSettings settings;
    settings.size = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    // With vsync on, a frame could wait for the display and the timing would show its refresh
    // rate.
    settings.vsync = false;
    std::unique_ptr<Engine::Window> window;
    try {
        window = std::make_unique<Engine::Window>(settings);
    } catch (const Engine::RenderError& error) {
        state.SkipWithError(error.what());
        return;
    }
    {
        // Locals of this block die in reverse order, the world before the content it was built
        // from, and both before the window that the render system refers to and before the folder
        // is removed.
        App::Content content;
        App::LoadContent(content, std::filesystem::path(MUNCHFIRE_SOURCE_DIR) / "assets");
        Engine::World world;
        Engine::Input::Of(world);
        world.AddSystem<Engine::PhysicsWorld>();
        world.AddSystem<Engine::UiSystem>();
        world.AddSystem<Engine::RenderSystem>(*window);
        App::GameScene game = App::BuildGameScene(world, content);
        world.StartScene(game.scene);
        world.Tick(1.0f / 60.0f);
        auto& stats = content.assets.Get<Game::PlayerStats>("PlayerStats");
        stats.score = 100000;
        // Odd turns buy a drink and even turns food, six attempts of each.
        for (int i = 0; i < 12; ++i)
            (i % 2 ? game.grid.BuyDrink() : game.grid.BuyFood());
        // Unmeasured frames take the first-use costs after the grid has changed.
        for (int warm = 0; warm < 3; ++warm)
            world.Tick(1.0f / 60.0f);
        // Drains the GL work still queued from the warm-up, so that the first measured frame does
        // not pay for it.
        glFinish();
        for (auto _ : state) {
            world.Tick(1.0f / 60.0f);
            // Waits inside the timed loop, so each frame is charged for its own rendering and not
            // just for issuing the commands.
            glFinish();
        }
    }
    std::filesystem::remove_all(folder);
    Engine::ProcessState::ResetAll();
}

// Each pair is the window's width and height. Real time is used because waiting in glFinish may
// cost this thread little CPU time.
BENCHMARK(BM_MergeSceneFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
