/*
 * Checks that images are written as PNG files into the application data folder and nowhere else.
 * The fixture points that process-wide path at a temporary folder and puts the old path back
 * afterwards; a second folder stands for the player's data, so a stray write there would show.
 * Refused names and a missing folder are covered too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/paths.h"
#include "engine/render/image.h"
#include "engine/render/render_error.h"
#include "support/temp_folder.h"
#include "toolkit/utility/texture_asset_generation.h"

namespace Veltro::Utility {
namespace {

// Stream iterators over a binary stream keep every byte, whitespace included. A file that cannot
// be opened gives an empty vector.
std::vector<unsigned char> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TextureAssetGenerationTest : public ::testing::Test {
protected:
    // The old path is read in the initialiser list, before the body replaces it.
    TextureAssetGenerationTest() : previous(Engine::Paths::ApplicationDataPath()) {
        Engine::Paths::SetApplicationDataPath(folder.Path());
    }
    ~TextureAssetGenerationTest() override { Engine::Paths::SetApplicationDataPath(previous); }

    TempFolder folder;
    ScopedDataFolder persistent;
    std::string previous;
};

TEST_F(TextureAssetGenerationTest, WritesAPngUnderTheApplicationDataFolder) {
    const Engine::Image image(3, 2);
    const std::string path = TextureAssetGeneration::Create("gradient.png", image);
    EXPECT_EQ(path, folder.Path().string() + "/gradient.png");
    const std::vector<unsigned char> bytes = ReadAll(path);
    // A PNG file starts with an eight-byte signature whose second to fourth bytes spell "PNG".
    // Asserting the size first keeps the iterators below in range.
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    EXPECT_TRUE(std::filesystem::is_empty(persistent.Path())) << "not the player's folder";
}

TEST_F(TextureAssetGenerationTest, ReplacesAnExistingFile) {
    std::ofstream(folder.Path() / "sky.png") << "old";
    const std::string path = TextureAssetGeneration::Create("sky.png", Engine::Image(4, 4));
    EXPECT_EQ(path, folder.Path().string() + "/sky.png");
    // The old content was 3 bytes long and a PNG signature alone takes 8, so a larger file shows
    // that the image took its place.
    EXPECT_GT(std::filesystem::file_size(path), 3u);
}

// Only a plain file name is taken: nothing may be written outside the data folder, or into a
// folder of it that a name picks.
TEST_F(TextureAssetGenerationTest, RefusesNamesThatReachOutsideTheFolder) {
    std::filesystem::create_directory(folder.Path() / "inner");
    // Moves the data folder one level down, so "../outside.png" would land in the temporary
    // folder, where the test can look for it.
    Engine::Paths::SetApplicationDataPath(folder.Path() / "inner");
    struct Case {
        const char* name;
        const char* why;
    };
    const std::string outside = (folder.Path() / "outside.png").string();
    const Case cases[] = {{"../outside.png", "\"..\""},
                          {"..", "no file"},
                          {"", "no file"},
                          {outside.c_str(), "absolute"},
                          {"/gradient.png", "absolute"},
                          {"Textures/sky.png", "folder separator"},
                          {"a\\b.png", "folder separator"}};
    for (const Case& c : cases) {
        try {
            TextureAssetGeneration::Create(c.name, Engine::Image(1, 1));
            ADD_FAILURE() << c.name << " was taken";
        } catch (const std::invalid_argument& error) {
            const std::string what = error.what();
            // The message must quote the refused name as well as give the reason; for the empty
            // name that is just a pair of quotes.
            EXPECT_NE(what.find(std::string("\"") + c.name + "\""), std::string::npos) << what;
            EXPECT_NE(what.find(c.why), std::string::npos) << what;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "inner"));
}

TEST_F(TextureAssetGenerationTest, AFolderThatCannotBeWrittenIsAnError) {
    // This folder is not created, so the write itself fails. That gives a RenderError, whereas a
    // bad name gives invalid_argument.
    Engine::Paths::SetApplicationDataPath(folder.Path() / "missing");
    EXPECT_THROW(TextureAssetGeneration::Create("sky.png", Engine::Image(1, 1)),
                 Engine::RenderError);
}

}  // namespace
}  // namespace Veltro::Utility
