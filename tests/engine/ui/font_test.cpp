/*
 * Tests how fonts are found, loaded and rasterised into atlas pages. Lookup goes through a search
 * path that is shared by the whole process, so a test that changes it must put it back. Glyphs are
 * drawn on first request for a character and size, and later requests get the stored one. Tests
 * that need a real font skip when the DejaVu file is not installed.
 */
#include "engine/ui/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/temp_folder.h"

namespace Engine {
namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(Font, DefaultFindsDejaVu) {
    if (!std::filesystem::exists(kDejaVu))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    const std::shared_ptr<Font> font = Font::Default();
    ASSERT_TRUE(font);
    EXPECT_NE(font->Name().find("DejaVuSans.ttf"), std::string::npos);
    // Comparing the pointers shows that both calls share one font object.
    EXPECT_EQ(Font::Default(), font) << "the default font is loaded once";
    EXPECT_NE(Font::DefaultBold(), font);
}

TEST(Font, TheSearchPathIsSearchedFirst) {
    if (!std::filesystem::exists(kDejaVu))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    TempFolder folder;
    // The copy lies one level down, so the folder has to be searched with its subfolders.
    std::filesystem::create_directories(folder.Path() / "nested");
    std::filesystem::copy_file(kDejaVu, folder.Path() / "nested" / "DejaVuSans.ttf");
    // A default font loaded by an earlier test must not be returned after this call, or the name
    // would still be that of the installed file.
    Font::SetSearchPath(folder.Path());
    const std::string name = Font::Default()->Name();
    // The name is copied first and the path reset before the checks, so that later tests do not
    // search a temporary folder that is gone.
    Font::SetSearchPath({});
    EXPECT_EQ(std::filesystem::path(name), folder.Path() / "nested" / "DejaVuSans.ttf");
    const auto folders = Font::SearchFolders();
    EXPECT_EQ(std::find(folders.begin(), folders.end(), folder.Path()), folders.end());
}

TEST(Font, AMissingFontNamesTheFoldersSearched) {
    TempFolder folder;
    try {
        Font::FindFile("NoSuchFont.ttf", {folder.Path(), "/no/such/folder"});
        // Reached only when nothing was thrown; without it a silent success would pass the test.
        FAIL() << "expected a FontError";
    } catch (const FontError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("NoSuchFont.ttf"), std::string::npos);
        EXPECT_NE(message.find(folder.Path().string()), std::string::npos);
        EXPECT_NE(message.find("/no/such/folder"), std::string::npos);
    }
}

TEST(Font, BadFilesAreFontErrors) {
    TempFolder folder;
    EXPECT_THROW(Font::Load(folder.Path() / "missing.ttf"), FontError);
    // The folder exists, so a check for existence alone would not be enough to reject it.
    EXPECT_THROW(Font::Load(folder.Path()), FontError) << "a folder is no font";
    EXPECT_THROW(Font::FromBytes({}, "empty"), FontError);
    EXPECT_THROW(Font::FromBytes(std::vector<std::uint8_t>(64, 0x41), "text"), FontError);
}

TEST(Font, AtlasSizesCoverTheWantedSize) {
    // Sizes are rounded up to a fixed step, so 17 becomes 24. The smallest step is 12, and
    // anything above the largest is held at 256.
    EXPECT_EQ(Font::AtlasSizeFor(1.0f), 12);
    EXPECT_EQ(Font::AtlasSizeFor(16.0f), 16);
    EXPECT_EQ(Font::AtlasSizeFor(17.0f), 24);
    EXPECT_EQ(Font::AtlasSizeFor(5000.0f), 256);
}

TEST(Font, GlyphsAreRasterisedIntoTheAtlasOnce) {
    if (!std::filesystem::exists(kDejaVu))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    const std::shared_ptr<Font> font = Font::Load(kDejaVu);
    // Pages are made on demand: a freshly loaded font has none until its first glyph.
    EXPECT_EQ(font->PageCount(), 0u);
    const FontGlyph& glyph = font->Glyph(U'H', 32);
    ASSERT_EQ(font->PageCount(), 1u);
    // One byte a pixel: a page costs a quarter of an RGBA page, and the GPU keeps it as R8.
    const Image& page = *font->Page(0);
    EXPECT_EQ(page.format, PixelFormat::Alpha8);
    EXPECT_EQ(page.width, Font::kPageWidth);
    EXPECT_EQ(page.height, Font::kPageHeight);
    EXPECT_EQ(page.pixels.size(), std::size_t{Font::kPageWidth} * Font::kPageHeight);
    // The last byte is the far corner of the page, which a single glyph does not reach.
    EXPECT_EQ(page.pixels.back(), 0) << "where no glyph is, nothing is covered";
    EXPECT_GT(glyph.size.x, 0);
    EXPECT_GT(glyph.advance, 0.0f);
    const std::uint64_t version = font->Page(0)->version;
    // The same address means the stored glyph was returned. The unchanged version below means the
    // page was not written again, so nothing calls for a new upload.
    EXPECT_EQ(&font->Glyph(U'H', 32), &glyph);
    EXPECT_EQ(font->Page(0)->version, version);
    // A space has no pixels, so callers must expect a glyph with an empty box.
    EXPECT_EQ(font->Glyph(U' ', 32).size, glm::ivec2(0));
    EXPECT_THROW(font->Page(5), std::out_of_range);
}

TEST(Font, TheTallestGlyphsOfTheLargestAtlasFitOnAPage) {
    if (!std::filesystem::exists(kDejaVu))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    const std::shared_ptr<Font> font = Font::Load(kDejaVu);
    // A size far beyond the cap gives the largest atlas, 256, without repeating that number here.
    const int largest = Font::AtlasSizeFor(1.0e6f);
    for (char32_t tall : {U'\u00c5', U'|', U'W', U'\u0192'}) {
        const FontGlyph& glyph = font->Glyph(tall, largest);
        // More than half the atlas size, here 128, proves that a real glyph was drawn; an empty
        // one would pass both limits below.
        EXPECT_GT(glyph.size.y, largest / 2) << "code point " << static_cast<int>(tall);
        EXPECT_LE(glyph.atlasMin.y + glyph.size.y, Font::kPageHeight);
        EXPECT_LE(glyph.atlasMin.x + glyph.size.x, Font::kPageWidth);
    }
}

}  // namespace
}  // namespace Engine
