/*
 * Checks a registry that creates assets from JSON files by their kind and finds them again by name
 * and type. Loading reads each asset's own fields first and turns names into pointers afterwards,
 * so an asset may refer to one from another file. Each test writes its files to its own temporary
 * folder, which is removed at the end.
 */
#include "engine/core/data_asset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

// LoadFields only notes the name of the next palette; the pointer waits for Resolve, when the
// asset it names can be looked up.
struct Palette : DataAsset {
    int colours = 0;
    std::string nextName;
    // Borrowed from the registry, and null when the file names no next palette.
    Palette* next = nullptr;
    void LoadFields(const nlohmann::json& fields) override {
        // A missing field takes the default, but one of the wrong type makes value() throw; the
        // "Typed" case below depends on that.
        colours = fields.value("colours", 0);
        nextName = fields.value("next", "");
    }
    void Resolve(AssetRegistry& registry) override {
        if (!nextName.empty())
            next = &registry.Get<Palette>(nextName);
    }
};

// A second type, needed to ask for an existing name as the wrong type.
struct Sound : DataAsset {};

class AssetRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, which keeps tests running side by side out of each
        // other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        registry.RegisterKind<Palette>("Palette");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Write(const std::string& file, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before it is loaded.
        std::ofstream(folder / file) << text;
    }

    std::filesystem::path folder;
    AssetRegistry registry;
};

TEST_F(AssetRegistryTest, LoadsAFolderAndResolvesReferencesByName) {
    Write("b.json", R"({"kind": "Palette", "name": "Night", "colours": 3, "next": "Day"})");
    Write("a.json", R"({"kind": "Palette", "name": "Day", "colours": 5})");
    Write("notes.txt", "not an asset");
    registry.LoadFolder(folder);
    // The text file is passed over without an error.
    EXPECT_EQ(registry.Count(), 2u);
    Palette& night = registry.Get<Palette>("Night");
    EXPECT_EQ(night.colours, 3);
    EXPECT_EQ(night.next, &registry.Get<Palette>("Day"));
}

TEST_F(AssetRegistryTest, ClearErrorsForMissingWrongAndMalformedAssets) {
    registry.Add<Sound>("Click");
    EXPECT_THROW(registry.Get<Palette>("Nothing"), AssetError);
    // The name exists but belongs to a Sound: Get throws, while Find below answers with null.
    EXPECT_THROW(registry.Get<Palette>("Click"), AssetError);
    EXPECT_EQ(registry.Find<Palette>("Click"), nullptr);
    // Names are unique within the registry, so adding one twice is an error.
    EXPECT_THROW(registry.Add<Sound>("Click"), AssetError);

    const char* bad[] = {
        "{ not json",
        R"({"name": "NoKind"})",
        R"({"kind": "Unknown", "name": "X"})",
        R"({"kind": "Palette", "name": "Typed", "colours": "many"})",
        R"({"kind": "Palette", "name": "Dangling", "next": "Missing"})",
    };
    for (const char* text : bad) {
        // A new registry for each case, so nothing left by an earlier failure can cause the next
        // one.
        AssetRegistry fresh;
        fresh.RegisterKind<Palette>("Palette");
        Write("bad.json", text);
        EXPECT_THROW(fresh.LoadFile(folder / "bad.json"), AssetError) << text;
    }
}

}  // namespace
}  // namespace Engine
