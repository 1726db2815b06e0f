/*
 * Opens a TrueType font with stb_truetype and rasterises its glyphs on demand into atlas pages.
 * Load reads the file and passes its bytes through FromBytes to the constructor, which refuses
 * what stb cannot open. Glyph looks in a cache first; on a miss Rasterise measures the glyph,
 * takes a spot from Reserve and copies the coverage there. Reserve fills a page in rows and places
 * glyphs on the last page only, so its cursor describes that page alone.
 */
#include "engine/ui/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <unordered_map>

namespace Engine {

// `info` points into `bytes`, so the bytes must stay unchanged for as long as the font is used.
struct Font::Impl {
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
    std::unordered_map<std::uint64_t, FontGlyph> glyphs;
};

namespace {

// Must stay in ascending order: AtlasSizeFor takes the first size that fits and falls back to the
// last. Few sizes let labels of similar size share glyphs.
constexpr std::array<int, 12> kAtlasSizes{12, 16, 24, 32, 40, 48, 64, 80, 96, 128, 192, 256};
// Empty pixels between neighbours keep linear filtering from blending one glyph into the next.
constexpr int kGlyphPadding = 1;

// The size takes the upper 32 bits and the codepoint the lower 32, so two different pairs cannot
// share a key.
std::uint64_t GlyphKey(char32_t codepoint, int atlasSize) {
    return (static_cast<std::uint64_t>(atlasSize) << 32) | codepoint;
}

std::shared_ptr<Image> BlankPage() {
    auto page = std::make_shared<Image>(Font::kPageWidth, Font::kPageHeight, PixelFormat::Alpha8);
    std::fill(page->pixels.begin(), page->pixels.end(), std::uint8_t{0});
    return page;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw FontError("Font: cannot open \"" + file.string() + "\"");
    // Read at its known size: grown a byte at a time, the buffer ends up to twice the file's.
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    // A folder opens but tells no length (or a nonsense one); fonts are a few MiB at most.
    constexpr std::streamoff kLargestFont = std::streamoff{64} << 20;
    if (!in || length < 0 || length > kLargestFont)
        throw FontError("Font: cannot read \"" + file.string() + "\"");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), length))
        throw FontError("Font: cannot read \"" + file.string() + "\"");
    return FromBytes(std::move(bytes), file.string());
}

std::shared_ptr<Font> Font::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
    return std::shared_ptr<Font>(new Font(std::move(bytes), std::move(name)));
}

Font::Font(std::vector<std::uint8_t> bytes, std::string name)
    : name_(std::move(name)), impl_(std::make_unique<Impl>()) {
    impl_->bytes = std::move(bytes);
    // Taken after the move into impl_, because stb keeps this pointer.
    const unsigned char* data = impl_->bytes.data();
    // stb reads the table directory without bounds checks; refuse what cannot even hold one.
    const int offset = impl_->bytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&impl_->info, data, offset))
        throw FontError("Font: \"" + name_ + "\" is not a TrueType font");
}

Font::~Font() = default;

// Rounds up so that glyphs are shrunk rather than enlarged: 18 gives 24. Past the largest size,
// 300 gives 256 and the glyphs are stretched.
int Font::AtlasSizeFor(float pixelSize) {
    for (int size : kAtlasSizes) {
        if (static_cast<float>(size) >= pixelSize)
            return size;
    }
    return kAtlasSizes.back();
}

FontMetrics Font::Metrics(int atlasSize) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    const float scale =
        stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(atlasSize));
    // The descent is negative below the baseline, so subtracting it adds to the line height: 800,
    // -200 and a gap of 100 at scale 0.02 give 22 pixels.
    return FontMetrics{ascent * scale, descent * scale, (ascent - descent + gap) * scale};
}

// The returned reference outlives later insertions, since an unordered_map does not move its
// elements when it grows.
const FontGlyph& Font::Glyph(char32_t codepoint, int atlasSize) {
    const std::uint64_t key = GlyphKey(codepoint, atlasSize);
    auto found = impl_->glyphs.find(key);
    if (found == impl_->glyphs.end())
        found = impl_->glyphs.emplace(key, Rasterise(codepoint, atlasSize)).first;
    return found->second;
}

float Font::Kerning(const FontGlyph& left, const FontGlyph& right, int atlasSize) const {
    const float scale =
        stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(atlasSize));
    return stbtt_GetGlyphKernAdvance(&impl_->info, left.glyphIndex, right.glyphIndex) * scale;
}

FontGlyph Font::Rasterise(char32_t codepoint, int atlasSize) {
    const stbtt_fontinfo& info = impl_->info;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(atlasSize));
    FontGlyph glyph;
    // A codepoint the font lacks gives index 0, the font's missing-glyph shape, which is then
    // drawn like any other.
    glyph.glyphIndex = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphHMetrics(&info, glyph.glyphIndex, &advance, &bearing);
    stbtt_GetGlyphBitmapBox(&info, glyph.glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
    glyph.advance = advance * scale;
    // stb's y grows downwards, so y1 is the bottom edge and is negated: a glyph reaching 3 pixels
    // below the baseline gets -3.
    glyph.bearing = glm::vec2(x0, -y1);
    const glm::ivec2 size(x1 - x0, y1 - y0);
    // A box larger than a page can only come from a damaged font: draw it as a blank.
    if (size.x <= 0 || size.y <= 0 || size.x >= kPageWidth || size.y >= kPageHeight)
        return glyph;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(size.x) * size.y);
    stbtt_MakeGlyphBitmap(&info, coverage.data(), size.x, size.y, size.x, scale, scale,
                          glyph.glyphIndex);
    glyph.size = size;
    // Reserve sets glyph.page and may append a page, so the page is looked up only afterwards.
    glyph.atlasMin = Reserve(size, glyph.page);
    Image& page = *pages_.at(static_cast<std::size_t>(glyph.page));
    // stb writes rows top down; the atlas keeps row 0 at the bottom.
    for (int row = 0; row < size.y; ++row) {
        // For a glyph 10 rows high at atlas y 20, the top row lands on 29 and the last on 20.
        const int y = glyph.atlasMin.y + size.y - 1 - row;
        std::copy_n(
            coverage.begin() + static_cast<std::ptrdiff_t>(row) * size.x, size.x,
            page.pixels.begin() + (static_cast<std::ptrdiff_t>(y) * kPageWidth + glyph.atlasMin.x));
    }
    page.Touch();
    return glyph;
}

// Rasterise passes only sizes below the page's, so with padding a glyph still fits on an empty
// page.
glm::ivec2 Font::Reserve(glm::ivec2 size, int& page) {
    const glm::ivec2 padded = size + kGlyphPadding;
    // The row is wrapped before the height is checked, because the new row may itself run past the
    // end of the page.
    if (cursor_.x + padded.x > kPageWidth) {
        cursor_ = glm::ivec2(0, cursor_.y + shelfHeight_);
        shelfHeight_ = 0;
    }
    if (pages_.empty() || cursor_.y + padded.y > kPageHeight) {
        pages_.push_back(BlankPage());
        cursor_ = glm::ivec2(0);
        shelfHeight_ = 0;
    }
    const glm::ivec2 at = cursor_;
    cursor_.x += padded.x;
    // The tallest glyph sets the row's height, so that the next row starts clear of them all.
    shelfHeight_ = std::max(shelfHeight_, padded.y);
    page = static_cast<int>(pages_.size()) - 1;
    return at;
}

}  // namespace Engine
