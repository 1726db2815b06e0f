#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/image.h"

namespace Engine {

/// A font that could not be found or read.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One rasterised glyph at one atlas size, in that size's pixels.
struct FontGlyph {
    int glyphIndex = 0;
    int page = 0;
    glm::ivec2 atlasMin{0};   ///< bottom-left pixel in the page
    glm::ivec2 size{0};       ///< zero for blanks (a space)
    glm::vec2 bearing{0.0f};  ///< from the pen on the baseline to the bitmap's bottom left, y up
    float advance = 0.0f;
};

/// Vertical measures at one pixel size; descent is negative (below the baseline).
struct FontMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineHeight = 0.0f;
};

/// A TrueType font loaded once and rasterised on demand into atlas pages (Alpha8 images whose
/// byte is the coverage). Text is drawn at the smallest of a few atlas sizes at or above
/// the wanted pixel size and scaled down, so every size of a label shares a few atlases.
/// Needs no GPU: layout and tests work headless.
class Font {
public:
    /// A page is as wide as before but half as tall: a whole game's text at the usual sizes
    /// fills about 140 of its rows, and the tallest glyph of the largest atlas still fits.
    static constexpr int kPageWidth = 1024;
    static constexpr int kPageHeight = 512;
    /// The environment variable naming a folder searched first for the default fonts.
    static constexpr const char* kFolderVariable = "MUNCHFIRE_FONT_DIR";

    /// Throws FontError when the file is missing or is not a TrueType font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file);
    static std::shared_ptr<Font> FromBytes(std::vector<std::uint8_t> bytes, std::string name);

    /// DejaVu Sans (regular or bold), loaded once from the first folder that has it: the folder
    /// set by SetSearchPath, then $MUNCHFIRE_FONT_DIR, then the system's font folders. Throws
    /// FontError naming every folder searched when none has it.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> DefaultBold();
    /// A folder searched before the others (empty: none); forgets the loaded defaults.
    static void SetSearchPath(std::filesystem::path folder);
    /// The folders Default searches, in order.
    static std::vector<std::filesystem::path> SearchFolders();
    /// The first file named `fileName` in `folders` (each searched with its subfolders). Throws
    /// FontError listing the folders when none has it.
    static std::filesystem::path FindFile(std::string_view fileName,
                                          const std::vector<std::filesystem::path>& folders);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name_; }
    /// The atlas size that text of `pixelSize` pixels is rasterised at.
    static int AtlasSizeFor(float pixelSize);
    FontMetrics Metrics(int atlasSize) const;
    /// Rasterises the glyph on first use. A code point the font lacks gets its missing-glyph box.
    const FontGlyph& Glyph(char32_t codepoint, int atlasSize);
    /// Extra advance between two glyphs at `atlasSize` (usually negative or zero).
    float Kerning(const FontGlyph& left, const FontGlyph& right, int atlasSize) const;

    std::size_t PageCount() const { return pages_.size(); }
    /// Throws std::out_of_range for a bad index.
    const std::shared_ptr<Image>& Page(std::size_t index) const { return pages_.at(index); }

private:
    struct Impl;
    Font(std::vector<std::uint8_t> bytes, std::string name);
    FontGlyph Rasterise(char32_t codepoint, int atlasSize);
    glm::ivec2 Reserve(glm::ivec2 size, int& page);

    std::string name_;
    std::unique_ptr<Impl> impl_;
    std::vector<std::shared_ptr<Image>> pages_;
    glm::ivec2 cursor_{0};
    int shelfHeight_ = 0;
};

}  // namespace Engine
