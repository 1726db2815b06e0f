/*
 * Checks that textures are written as PNG files below the application data folder. The fixture
 * points that folder at a temporary one for the length of a test and then puts the old path back,
 * since the setting is shared by the whole process. A second scoped folder shows that nothing
 * lands in the persistent data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/paths.h"
#include "engine/render/image.h"
#include "engine/render/render_error.h"
#include "support/temp_folder.h"
#include "toolkit/utility/texture_asset_generation.h"

namespace Veltro::Utility {
namespace {

// A file that cannot be opened gives an empty vector, which the caller's size check then reports.
std::vector<unsigned char> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TextureAssetGenerationTest : public ::testing::Test {
protected:
    // The old path is read in the initialiser, before the body replaces it.
    TextureAssetGenerationTest() : previous(Engine::Paths::ApplicationDataPath()) {
        Engine::Paths::SetApplicationDataPath(folder.Path());
    }
    // The destructor body runs before the members are destroyed, so the path is restored while
    // `folder` still exists.
    ~TextureAssetGenerationTest() override { Engine::Paths::SetApplicationDataPath(previous); }

    TempFolder folder;
    ScopedDataFolder persistent;
    std::string previous;
};

TEST_F(TextureAssetGenerationTest, WritesAPngUnderTheApplicationDataFolder) {
    const Engine::Image image(3, 2);
    const std::string path = TextureAssetGeneration::Create("/gradient.png", image);
    EXPECT_EQ(path, folder.Path().string() + "/gradient.png");
    const std::vector<unsigned char> bytes = ReadAll(path);
    ASSERT_GE(bytes.size(), 8u);
    // A PNG file carries these letters in bytes 1 to 3 of its signature.
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    EXPECT_TRUE(std::filesystem::is_empty(persistent.Path())) << "not the player's folder";
}

TEST_F(TextureAssetGenerationTest, JoinsWithOneSeparatorAndReplacesAnExistingFile) {
    std::filesystem::create_directory(folder.Path() / "Textures");
    // The temporary stream closes at the end of this statement, so the 3 bytes are on disk before
    // Create runs.
    std::ofstream(folder.Path() / "Textures" / "sky.png") << "old";
    const std::string path =
        TextureAssetGeneration::Create("Textures/sky.png", Engine::Image(4, 4));
    EXPECT_EQ(path, folder.Path().string() + "/Textures/sky.png");
    EXPECT_GT(std::filesystem::file_size(path), 3u);
}

TEST_F(TextureAssetGenerationTest, AFolderThatDoesNotExistIsAnError) {
    EXPECT_THROW(TextureAssetGeneration::Create("missing/sky.png", Engine::Image(1, 1)),
                 Engine::RenderError);
}

}  // namespace
}  // namespace Veltro::Utility
