#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/stats/player_stats.h"
#include "tests/allocations/heap_counter.h"
#include "toolkit/save/nrbf/reader.h"
#include "toolkit/save/nrbf/record.h"
#include "toolkit/save/nrbf/writer.h"

namespace {

namespace Nrbf = Veltro::SaveSystem::Nrbf;
using Game::FoodType;
using ItemData = Game::PlayerStats::ItemData;
using StatsSave = Game::PlayerStats::SaveData;

StatsSave WithEntries(int count) {
    StatsSave stats{1234, 37, std::vector<ItemData>(static_cast<std::size_t>(count)), 2};
    for (int i = 0; i < count; ++i) {
        (*stats.inventory)[static_cast<std::size_t>(i)] = {static_cast<FoodType>(i % 3), i};
    }
    return stats;
}

// The game's own inventory has sixteen slots.
StatsSave SixteenEntries() {
    return WithEntries(16);
}

// Encode builds the record's model and writes it (ModelWrite below is the writing alone).
void CountAllocations(benchmark::State& state, long long since) {
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(TestSupport::HeapAllocations() - since),
                           benchmark::Counter::kAvgIterations);
}

void TypedEncode(benchmark::State& state) {
    const StatsSave stats = SixteenEntries();
    const long long before = TestSupport::HeapAllocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Nrbf::Encode(stats));
    }
    CountAllocations(state, before);
}
BENCHMARK(TypedEncode);

// What the game's loads do: the stream parsed into flat tables and the record taken from them.
// The argument is the number of inventory entries (the game's sixteen, and a long list).
void TypedDecode(benchmark::State& state) {
    const std::vector<std::byte> bytes =
        Nrbf::Encode(WithEntries(static_cast<int>(state.range(0))));
    const long long before = TestSupport::HeapAllocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Nrbf::Decode<StatsSave>(bytes));
    }
    CountAllocations(state, before);
}
BENCHMARK(TypedDecode)->Arg(16)->Arg(256);

// The stats stream Mono wrote, decoded and encoded again: the same bytes bench/mono_peer.sh hands
// to Mono's serializer, for the ratio of the two.
std::vector<std::byte> GoldenStats() {
    std::ifstream in(MUNCHFIRE_SOURCE_DIR "/tests/data/nrbf/player_stats.bin", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto bytes = std::as_bytes(std::span(text.data(), text.size()));
    return {bytes.begin(), bytes.end()};
}

void GoldenStatsDecode(benchmark::State& state) {
    const std::vector<std::byte> bytes = GoldenStats();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Nrbf::Decode<StatsSave>(bytes));
    }
}
BENCHMARK(GoldenStatsDecode);

void GoldenStatsEncode(benchmark::State& state) {
    const StatsSave stats = Nrbf::Decode<StatsSave>(GoldenStats());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Nrbf::Encode(stats));
    }
}
BENCHMARK(GoldenStatsEncode);

// The generic paths, for comparison: through the object model in both directions.
void ModelWrite(benchmark::State& state) {
    const Nrbf::Value model = Nrbf::ToValue(SixteenEntries());
    const long long before = TestSupport::HeapAllocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Nrbf::WriteStream(model));
    }
    CountAllocations(state, before);
}
BENCHMARK(ModelWrite);

void ModelRead(benchmark::State& state) {
    const std::vector<std::byte> bytes = Nrbf::Encode(SixteenEntries());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Nrbf::ReadStream(bytes));
    }
}
BENCHMARK(ModelRead);

}  // namespace
