/*
 * Declares the record types, expected values and small helpers that the serialization tests share.
 * Most records describe themselves through a type name and a member tuple, while FoodType and
 * GdprSettings get theirs from traits specialised at the end. The Golden functions build in C++
 * what the files read by ReadGolden are expected to contain, so values and files must change
 * together.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "support/test_data.h"
#include "toolkit/save/nrbf/record.h"

// Test-local mirrors of the game's saved records, declared the way the game declares its own.
namespace NrbfTest {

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
    bool operator==(const ItemData&) const = default;
};

struct StatsSave {
    std::int32_t score = 0;
    std::int32_t value = 0;
    // nullopt is a null array in the stream and an empty vector an array of length zero; golden
    // files exist for both.
    std::optional<std::vector<ItemData>> inventory;
    std::int32_t version = 0;

    static constexpr std::string_view kNrbfTypeName = "Game.PlayerStats+SaveData";
    static constexpr std::string_view kNrbfLibrary = Nrbf::kGameLibrary;
    // The tuple's order is the order in which members are written, so moving a field breaks the
    // comparison with the golden bytes. Decoding goes by name.
    static constexpr auto NrbfMembers() {
        return std::make_tuple(Nrbf::Field("score", &StatsSave::score),
                               Nrbf::Field("value", &StatsSave::value),
                               Nrbf::Field("inventory", &StatsSave::inventory),
                               Nrbf::Field("version", &StatsSave::version));
    }
    bool operator==(const StatsSave&) const = default;
};

struct LevelsSave {
    std::int32_t level = 0;
    std::int32_t version = 0;

    // No kNrbfLibrary is given here, unlike in StatsSave; the record tests still decode a class
    // built under kGameLibrary into this type.
    static constexpr std::string_view kNrbfTypeName = "Game.LevelSettings+SaveData";
    static constexpr auto NrbfMembers() {
        return std::make_tuple(Nrbf::Field("level", &LevelsSave::level),
                               Nrbf::Field("version", &LevelsSave::version));
    }
    bool operator==(const LevelsSave&) const = default;
};

// Declared through a traits specialisation, as a header of another layer would.
struct GdprSettings {
    bool accepted = false;
    bool operator==(const GdprSettings&) const = default;
};

/// The golden player_stats.bin inventory: 16 entries, three of them filled.
inline StatsSave GoldenStats(std::optional<std::vector<ItemData>> inventory) {
    return StatsSave{1234, 37, std::move(inventory), 2};
}

// Slots 0, 5 and 15 are filled, which covers both ends of the array; the others keep ItemData's
// defaults, EMPTY and 0.
inline std::vector<ItemData> GoldenInventory() {
    std::vector<ItemData> items(16);
    items[0] = {FoodType::SOLID, 3};
    items[5] = {FoodType::DRINK, 0};
    items[15] = {FoodType::SOLID, 10};
    return items;
}

/// A reference stream written by Mono (tests/data/nrbf); throws naming the file when it is missing.
inline std::string ReadGolden(std::string_view name) {
    return TestData::Read("nrbf/" + std::string(name));
}

// Passes the length explicitly, so zero bytes inside a stream do not end the text.
inline std::string AsText(const std::vector<std::byte>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace NrbfTest

// Has to be visible before code that encodes or decodes a FoodType is instantiated. The enum's
// outer type is Game.SlotItem, not the Game.PlayerStats that ItemData sits in.
template <>
struct Veltro::SaveSystem::Nrbf::EnumTraits<NrbfTest::FoodType> {
    static constexpr std::string_view typeName = "Game.SlotItem+FoodType";
    static constexpr std::string_view library = kGameLibrary;
};

template <>
struct Veltro::SaveSystem::Nrbf::RecordTraits<NrbfTest::GdprSettings> {
    static constexpr std::string_view typeName = "Veltro.GUI.GdprControl+GdprSettings";
    static constexpr std::string_view library = kGameLibrary;
    static constexpr auto Members() {
        return std::make_tuple(Field("accepted", &NrbfTest::GdprSettings::accepted));
    }
};
