// The whole keyed save and load of the player's stats through the file system: encoding, the
// temporary file, fsync, rename and the folder sync on the way out; open, read and decode back.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "game/stats/player_stats.h"
#include "tests/allocations/heap_counter.h"

namespace {

class DataFolder {
public:
    DataFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("munchfire-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
        Engine::Paths::SetPersistentDataPath(path_);
    }
    ~DataFolder() { std::filesystem::remove_all(path_); }

    /// The one file saved under the folder.
    std::filesystem::path OnlyFile() const {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
            if (entry.is_regular_file())
                return entry.path();
        }
        return {};
    }

private:
    std::filesystem::path path_;
};

void Fill(Game::PlayerStats& stats) {
    stats.name = "BenchStats";
    stats.score = 1234;
    stats.value = 37;
    stats.inventory[0] = {Game::FoodType::SOLID, 3};
    stats.inventory[5] = {Game::FoodType::DRINK, 0};
    stats.inventory[15] = {Game::FoodType::SOLID, 10};
}

void BM_PlayerStatsSave(benchmark::State& state) {
    DataFolder folder;
    Game::PlayerStats stats;
    Fill(stats);
    for (auto _ : state)
        stats.Save();
}
BENCHMARK(BM_PlayerStatsSave)->Unit(benchmark::kMicrosecond);

// The floor Load is measured against: the same file opened, read whole and closed, nothing decoded.
ssize_t BareOpenReadClose(const std::string& path, std::vector<char>& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    ssize_t total = 0;
    for (ssize_t got; (got = ::read(fd, buffer.data() + total, buffer.size() - total)) > 0;)
        total += got;
    ::close(fd);
    return total;
}

void BM_PlayerStatsLoad(benchmark::State& state) {
    DataFolder folder;
    Game::PlayerStats stats;
    Fill(stats);
    stats.Save();
    Engine::Log::SetShowInfo(false);
    const long long before = TestSupport::HeapAllocations();
    for (auto _ : state) {
        stats.Load();
        benchmark::DoNotOptimize(stats.score);
    }
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(TestSupport::HeapAllocations() - before),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayerStatsLoad)->Unit(benchmark::kMicrosecond);

void BM_BareOpenReadClose(benchmark::State& state) {
    DataFolder folder;
    Game::PlayerStats stats;
    Fill(stats);
    stats.Save();
    const std::string path = folder.OnlyFile().string();
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        if (BareOpenReadClose(path, buffer) < 0) {
            state.SkipWithError("cannot open the saved file");
            break;
        }
    }
}
BENCHMARK(BM_BareOpenReadClose)->Unit(benchmark::kMicrosecond);

// Load and the bare read taken in turns, so that both see the same moment of a shared machine:
// the time shown is Load's, "load/bare" the ratio of their totals.
void BM_LoadAgainstBareRead(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    DataFolder folder;
    Game::PlayerStats stats;
    Fill(stats);
    stats.Save();
    Engine::Log::SetShowInfo(false);
    const std::string path = folder.OnlyFile().string();
    std::vector<char> buffer(64 * 1024);
    Clock::duration load{};
    Clock::duration bare{};
    for (auto _ : state) {
        const auto start = Clock::now();
        stats.Load();
        const auto loaded = Clock::now();
        benchmark::DoNotOptimize(BareOpenReadClose(path, buffer));
        bare += Clock::now() - loaded;
        load += loaded - start;
        state.SetIterationTime(std::chrono::duration<double>(loaded - start).count());
    }
    state.counters["load/bare"] =
        bare.count() > 0 ? static_cast<double>(load.count()) / static_cast<double>(bare.count())
                         : 0;
}
BENCHMARK(BM_LoadAgainstBareRead)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
