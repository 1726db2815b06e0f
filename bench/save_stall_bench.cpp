// Frame times of the merge scene while a quick player buys 100 items and makes every merge they
// allow, on a disk whose flush takes 30 ms (an SD card, a spinning disk): the saves on the frame
// (Arg 0) against the saves on the writer thread (Arg 1). Each frame is paced to 60 Hz, as the
// game is, so that the disk has the wall time a real run gives it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/scenes/content.h"
#include "app/scenes/game_scene.h"
#include "engine/core/process_state.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "engine/ui/ui_system.h"
#include "game/grid/slot_detector.h"
#include "game/grid/slot_item.h"
#include "game/stats/player_stats.h"
#include "toolkit/save/atomic_file.h"
#include "toolkit/save/save_writer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16667);
constexpr double kBudgetMs = 16.7;
constexpr int kPurchases = 100;
constexpr int kFramesBetweenPurchases = 3;

// Ticks one frame, notes how long it took, and waits for the next frame's turn.
class PacedFrames {
public:
    explicit PacedFrames(Engine::World& world) : world_(world) {}
    void Frame() {
        const Clock::time_point begun = Clock::now();
        world_.Tick(1.0f / 60.0f);
        times_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begun).count());
        next_ = std::max(next_ + kFrame, Clock::now());
        std::this_thread::sleep_until(next_);
    }
    const std::vector<double>& Times() const { return times_; }

private:
    Engine::World& world_;
    Clock::time_point next_ = Clock::now();
    std::vector<double> times_;
};

// Merges the first two items of one kind and level below the highest; false when none match.
bool MergeOnce(Game::GridSpacer& grid) {
    for (std::size_t i = 0; i < grid.detectorList.size(); ++i) {
        const Game::SlotItem* held = grid.detectorList[i]->item.TryGet();
        if (held == nullptr || held->level + 1 >= static_cast<int>(held->levelList.size()))
            continue;
        for (std::size_t j = i + 1; j < grid.detectorList.size(); ++j) {
            const Game::SlotItem* other = grid.detectorList[j]->item.TryGet();
            if (other != nullptr && other->type == held->type && other->level == held->level) {
                // Handed straight from one slot to the other, as a drop onto its twin is.
                grid.detectorList[j]->SetSlotItem(grid.detectorList[i]->item.TryGet());
                return true;
            }
        }
    }
    return false;
}

void Play(App::GameScene& game, PacedFrames& frames) {
    for (int purchase = 0; purchase < kPurchases; ++purchase) {
        game.grid.BuyFood();
        frames.Frame();
        while (MergeOnce(game.grid))
            frames.Frame();
        for (int idle = 1; idle < kFramesBetweenPurchases; ++idle)
            frames.Frame();
    }
}

void Report(benchmark::State& state, const std::vector<double>& times) {
    state.counters["frames"] = static_cast<double>(times.size());
    state.counters["max_ms"] = *std::max_element(times.begin(), times.end());
    state.counters["over_budget"] = static_cast<double>(
        std::count_if(times.begin(), times.end(), [](double ms) { return ms > kBudgetMs; }));
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
}

void BM_PurchasesOnASlowDisk(benchmark::State& state) {
    Engine::Log::SetShowInfo(false);
    Engine::ProcessState::ResetAll();
    const auto folder =
        std::filesystem::temp_directory_path() / ("munchfire-stall-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Engine::Paths::SetPersistentDataPath(folder);
    Veltro::SaveSystem::ScopedSync slowDisk([](int fd) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return ::fsync(fd);
    });
    for (auto _ : state) {
        App::Content content;
        App::LoadContent(content, std::filesystem::path(MUNCHFIRE_SOURCE_DIR) / "assets");
        std::optional<Veltro::SaveSystem::SaveWriter> writer;
        if (state.range(0) == 1)
            writer.emplace();
        Engine::World world;
        Engine::Input::Of(world);
        world.AddSystem<Engine::PhysicsWorld>();
        world.AddSystem<Engine::UiSystem>();
        App::GameScene game = App::BuildGameScene(world, content);
        world.StartScene(game.scene);
        PacedFrames frames(world);
        for (int warm = 0; warm < 3; ++warm)
            frames.Frame();
        Game::PlayerStats& stats = content.assets.Get<Game::PlayerStats>("PlayerStats");
        stats.score = 1 << 30;
        PacedFrames measured(world);
        Play(game, measured);
        state.counters["bought"] = ((1 << 30) - stats.score) / game.grid.price;
        Report(state, measured.Times());
    }
    std::filesystem::remove_all(folder);
    Engine::ProcessState::ResetAll();
}

BENCHMARK(BM_PurchasesOnASlowDisk)
    ->ArgName("writer_thread")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
