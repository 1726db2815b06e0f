#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "toolkit/save/nrbf_reader.h"
#include "toolkit/save/nrbf_record.h"
#include "toolkit/save/nrbf_writer.h"

namespace {

namespace Nrbf = Veltro::SaveSystem::Nrbf;

enum class FoodType : std::int32_t { EMPTY = 0, SOLID = 1, DRINK = 2 };

struct ItemData {
    FoodType type = FoodType::EMPTY;
    std::int32_t level = 0;

    static constexpr std::string_view kNrbfTypeName = "Game.PlayerStats+ItemData";
    static constexpr auto NrbfMembers() {
        return std::make_tuple(Nrbf::Field("type", &ItemData::type),
                               Nrbf::Field("level", &ItemData::level));
    }
};

struct StatsSave {
    std::int32_t score = 0;
    std::int32_t value = 0;
    std::optional<std::vector<ItemData>> inventory;
    std::int32_t version = 0;

    static constexpr std::string_view kNrbfTypeName = "Game.PlayerStats+SaveData";
    static constexpr auto NrbfMembers() {
        return std::make_tuple(Nrbf::Field("score", &StatsSave::score),
                               Nrbf::Field("value", &StatsSave::value),
                               Nrbf::Field("inventory", &StatsSave::inventory),
                               Nrbf::Field("version", &StatsSave::version));
    }
};

}  // namespace

template <>
struct Veltro::SaveSystem::Nrbf::EnumTraits<FoodType> {
    static constexpr std::string_view typeName = "Game.SlotItem+FoodType";
    static constexpr std::string_view library = kGameLibrary;
};

namespace {

StatsSave SixteenEntries() {
    StatsSave stats{1234, 37, std::vector<ItemData>(16), 2};
    for (int i = 0; i < 16; ++i) {
        (*stats.inventory)[i] = {static_cast<FoodType>(i % 3), i};
    }
    return stats;
}

void TypedEncode(benchmark::State& state) {
    const StatsSave stats = SixteenEntries();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Nrbf::Encode(stats));
    }
}
BENCHMARK(TypedEncode);

void TypedDecode(benchmark::State& state) {
    const std::vector<std::byte> bytes = Nrbf::Encode(SixteenEntries());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Nrbf::Decode<StatsSave>(bytes));
    }
}
BENCHMARK(TypedDecode);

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
