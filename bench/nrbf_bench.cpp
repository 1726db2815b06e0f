#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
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

StatsSave SixteenEntries() {
    StatsSave stats{1234, 37, std::vector<ItemData>(16), 2};
    for (int i = 0; i < 16; ++i) {
        (*stats.inventory)[i] = {static_cast<FoodType>(i % 3), i};
    }
    return stats;
}

// Encode builds the record's model and writes it (ModelWrite below is the writing alone).
void TypedEncode(benchmark::State& state) {
    const StatsSave stats = SixteenEntries();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Nrbf::Encode(stats));
    }
}
BENCHMARK(TypedEncode);

void CountAllocations(benchmark::State& state, long long since) {
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(TestSupport::HeapAllocations() - since),
                           benchmark::Counter::kAvgIterations);
}

// What the game's loads do: the writer's stream is read straight into the record.
void TypedDecode(benchmark::State& state) {
    const std::vector<std::byte> bytes = Nrbf::Encode(SixteenEntries());
    const long long before = TestSupport::HeapAllocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Nrbf::Decode<StatsSave>(bytes));
    }
    CountAllocations(state, before);
}
BENCHMARK(TypedDecode);

// The same stream through the full parser, the path every other shape of stream takes.
void TypedDecodeParsed(benchmark::State& state) {
    const std::vector<std::byte> bytes = Nrbf::Encode(SixteenEntries());
    const long long before = TestSupport::HeapAllocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Nrbf::DecodeParsed<StatsSave>(bytes));
    }
    CountAllocations(state, before);
}
BENCHMARK(TypedDecodeParsed);

// The generic paths, for comparison: through the object model in both directions.
void ModelWrite(benchmark::State& state) {
    const Nrbf::Value model = Nrbf::ToValue(SixteenEntries());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Nrbf::WriteStream(model));
    }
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
