/*
 * Checks how a string becomes positioned glyph quads: measuring, line breaking, alignment, the
 * glyph bitmaps in the font's atlas pages, and finally the quads a text element adds to the
 * interface draw list. The fixture loads one font per test and lays text out at 32 pixels in a
 * rectangle that a test may replace first. Coordinates grow upward, so later lines have smaller y
 * values and a line's origin lies on its baseline. The last test stands apart from the fixture and
 * decodes UTF-8, including malformed input.
 */
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/font.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/utf8.h"
#include "ui_fixture.h"

namespace Engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        // The skip also returns from SetUp, and gtest then leaves out the test body, so no test
        // runs with a null `font`.
        if (!std::filesystem::exists(path))
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
        font = Font::Load(path);
    }

    // Reads the `rect` member at the time of the call, so a test that wants another rectangle must
    // assign it first. The size of 32 has to match the Metrics(32) calls that the expectations are
    // built on.
    TextLayout Lay(std::string_view text, HorizontalAlignment h = HorizontalAlignment::Left,
                   VerticalAlignment v = VerticalAlignment::Top, bool wrap = true) {
        TextSettings settings;
        settings.pixelSize = 32.0f;
        settings.horizontal = h;
        settings.vertical = v;
        settings.wrap = wrap;
        return LayOutText(*font, text, settings, rect);
    }

    std::shared_ptr<Font> font;
    // Minimum and maximum corners, not a corner and a size: the area is 500 wide and 300 high,
    // centred on (350, 250).
    PixelRect rect{{100, 100}, {600, 400}};
};

TEST_F(TextLayoutTest, MeasuredWidthGrowsWithTheText) {
    float previous = 0.0f;
    // Each string adds one character to the one before, so a glyph that contributed no width would
    // fail the strict comparison.
    for (const char* text : {"L", "LV", "LVL", "LVL1", "LVL12"}) {
        const float width = MeasureTextWidth(*font, text, 32.0f);
        EXPECT_GT(width, previous) << text;
        previous = width;
    }
    // Width is proportional to the pixel size; the half pixel of tolerance allows for the two
    // sizes not scaling exactly.
    EXPECT_NEAR(MeasureTextWidth(*font, "LVL", 64.0f), 2.0f * MeasureTextWidth(*font, "LVL", 32.0f),
                0.5f);
    EXPECT_EQ(MeasureTextWidth(*font, "", 32.0f), 0.0f);
}

TEST_F(TextLayoutTest, LineBreaksStackLinesOneLineHeightApart) {
    // The two adjacent breaks enclose an empty line, so the result is "LVL1", "Boss", "" and
    // "End".
    const TextLayout layout = Lay("LVL1\nBoss\n\nEnd");
    // Asserted rather than expected, because the checks below index up to lines[3].
    ASSERT_EQ(layout.lines.size(), 4u);
    const float lineHeight = font->Metrics(32).lineHeight;
    // The earlier line is the minuend because y falls from one line to the next. The empty line
    // takes part too, so it must take up a full line height.
    for (std::size_t i = 1; i < layout.lines.size(); ++i)
        EXPECT_NEAR(layout.lines[i - 1].origin.y - layout.lines[i].origin.y, lineHeight, 1e-3f);
    EXPECT_TRUE(layout.lines[2].text.empty());
    EXPECT_EQ(layout.lines[3].text, U"End");
    // The top of the text touches the top of the rectangle, which puts the first baseline one
    // ascent below y = 400.
    EXPECT_NEAR(layout.lines[0].origin.y, rect.max.y - font->Metrics(32).ascent, 1e-3f);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRect) {
    // Three cases cover the three values of both alignments, since the horizontal and vertical
    // placements are checked separately.
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
    };
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top},
        {HorizontalAlignment::Center, VerticalAlignment::Middle},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom},
    };
    const FontMetrics metrics = font->Metrics(32);
    for (const Case& c : cases) {
        const TextLayout layout = Lay("Shop", c.h, c.v);
        ASSERT_EQ(layout.lines.size(), 1u);
        const TextLine& line = layout.lines[0];
        const float left = c.h == HorizontalAlignment::Left     ? rect.min.x
                           : c.h == HorizontalAlignment::Center ? rect.Center().x - line.width / 2
                                                                : rect.max.x - line.width;
        // `top` is the upper edge of the text, and ascent - descent is the height of its single
        // line, with descent a signed offset from the baseline. With an ascent of 30 and a descent
        // of -8 the height is 38: middle gives a top of 250 + 19 = 269 and a baseline of 239,
        // bottom gives a top of 138 and a baseline of 108.
        const float top = c.v == VerticalAlignment::Top ? rect.max.y
                          : c.v == VerticalAlignment::Middle
                              ? rect.Center().y + (metrics.ascent - metrics.descent) / 2
                              : rect.min.y + metrics.ascent - metrics.descent;
        EXPECT_NEAR(line.origin.x, left, 1e-3f);
        EXPECT_NEAR(line.origin.y, top - metrics.ascent, 1e-3f);
    }
}

TEST_F(TextLayoutTest, LongLinesWrapBetweenWordsUnlessWrappingIsOff) {
    const std::string text = "buy food and drinks to merge them in the grid";
    const TextLayout wrapped = Lay(text);
    ASSERT_GT(wrapped.lines.size(), 1u);
    // A break consumes the space it falls on: no line may start with one, and each must fit the
    // 500 pixel width.
    for (const TextLine& line : wrapped.lines) {
        EXPECT_LE(line.width, rect.Size().x);
        EXPECT_NE(line.text.front(), U' ');
    }
    // The same text without wrapping stays on one line, even though the check above shows that it
    // doesn't fit.
    EXPECT_EQ(Lay(text, HorizontalAlignment::Left, VerticalAlignment::Top, false).lines.size(), 1u);
}

TEST_F(TextLayoutTest, AWordWiderThanTheRectKeepsALineOfItsOwn) {
    // Forty pixels hold the single letters but not "merging". The long word is neither split nor
    // dropped; it overflows a line of its own between "a" and "b".
    rect = PixelRect{{0, 0}, {40, 400}};
    const TextLayout layout = Lay("a merging b");
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[1].text, U"merging");
}

TEST_F(TextLayoutTest, GlyphQuadsPointAtCoverageInTheAtlas) {
    const TextLayout layout = Lay("A b");
    // The space advances the pen without producing a quad, so index 0 is "A" and index 1 is "b".
    ASSERT_EQ(layout.glyphs.size(), 2u) << "the space has no quad";
    for (const PlacedGlyph& glyph : layout.glyphs) {
        EXPECT_LT(glyph.min.x, glyph.max.x);
        EXPECT_LT(glyph.uvMin.y, glyph.uvMax.y);
        EXPECT_GE(glyph.uvMin.x, 0.0f);
        EXPECT_LE(glyph.uvMax.x, 1.0f);
        const Image& page = *font->Page(glyph.page);
        const glm::vec2 pageSize(Font::kPageWidth, Font::kPageHeight);
        // Texture coordinates run from 0 to 1 across a page, so multiplying by the page size gives
        // texels. The loop then walks down the glyph's middle column, which crosses strokes in
        // both letters; wrong coordinates would probably land on blank texels.
        const glm::vec2 center = (glyph.uvMin + glyph.uvMax) * 0.5f * pageSize;
        int covered = 0;
        for (int y = static_cast<int>(glyph.uvMin.y * pageSize.y);
             y < static_cast<int>(glyph.uvMax.y * pageSize.y); ++y)
            covered += page.pixels[static_cast<std::size_t>(y) * page.width +
                                   static_cast<std::size_t>(center.x)] > 128;
        EXPECT_GT(covered, 0) << "a glyph's middle column has ink";
    }
    // The gap left by the space keeps the two quads apart.
    EXPECT_LT(layout.glyphs[0].max.x, layout.glyphs[1].min.x);
}

TEST_F(TextLayoutTest, GlyphBitmapsAreStoredWithTheirBottomRowFirst) {
    const FontGlyph& glyph = font->Glyph(U'L', 64);
    const Image& page = *font->Page(static_cast<std::size_t>(glyph.page));
    // Counts the texels of one bitmap row that are more than half covered, with row 0 at the
    // glyph's lowest atlas y.
    const auto ink = [&](int row) {
        int count = 0;
        for (int x = 0; x < glyph.size.x; ++x) {
            const std::size_t at = static_cast<std::size_t>(glyph.atlasMin.y + row) * page.width +
                                   static_cast<std::size_t>(glyph.atlasMin.x + x);
            count += page.pixels[at] > 128;
        }
        return count;
    };
    // Row 0 must hold the foot, while the last row crosses only the stem. A bitmap stored top row
    // first would swap the two counts and fail.
    EXPECT_GT(ink(0), 2 * ink(glyph.size.y - 1)) << "the foot of an L is its widest row";
}

TEST_F(TextLayoutTest, UiTextDrawsGlyphQuadsFromTheAtlasInItsColour) {
    UiTest::UiFixture ui;
    SceneObject& label = ui.test.Create("label", &ui.MakeCanvas());
    label.AddComponent<UiRect>().SetRect(glm::vec2(0), glm::vec2(0), glm::vec2(400, 100),
                                         glm::vec2(0));
    UiText& text = label.AddComponent<UiText>();
    text.font = font;
    text.text = "LVL3";
    text.color = glm::vec4(1, 1, 0, 1);
    text.clipToRect = true;
    // A 540 x 960 window is half the 1080 x 1920 design size, so the 400 x 100 label is clipped to
    // 200 x 50 pixels.
    const UiDrawList& list = ui.ui.BuildDrawList(glm::ivec2(540, 960));
    ASSERT_EQ(list.quads.size(), 4u);
    for (const UiQuad& quad : list.quads) {
        EXPECT_EQ(quad.image, font->Page(0));
        EXPECT_EQ(quad.color, text.color);
        EXPECT_EQ(quad.clip, glm::vec4(0, 0, 200, 50));
    }
    EXPECT_TRUE(ui.HitNames({10, 10}).empty()) << "labels are not raycast targets by default";
}

TEST_F(TextLayoutTest, UiTextIsLaidOutAgainOnlyWhenItChanges) {
    UiTest::UiFixture ui;
    SceneObject& label = ui.test.Create("label", &ui.MakeCanvas());
    // Hides the fixture's `rect` member: this one is the label's component, not the layout area.
    auto& rect = label.AddComponent<UiRect>();
    rect.SetRect(glm::vec2(0), glm::vec2(0), glm::vec2(400, 100), glm::vec2(0));
    UiText& text = label.AddComponent<UiText>();
    text.font = font;
    text.text = "LVL3";
    ui.ui.BuildDrawList(glm::ivec2(540, 960));
    // Kept as a separate vector, so the later builds can't change the quads it is compared with.
    const std::vector<UiQuad> first = ui.ui.BuildDrawList(glm::ivec2(540, 960)).quads;
    EXPECT_EQ(text.LayoutCount(), 1u) << "two frames, one layout";
    text.text = "LVL12";
    EXPECT_EQ(ui.ui.BuildDrawList(glm::ivec2(540, 960)).quads.size(), 5u);
    EXPECT_EQ(text.LayoutCount(), 2u);
    // A shift of 50 design units is 25 pixels at this scale. The first glyph is "L" before and
    // after, so only the move can change its left edge.
    rect.SetRect(glm::vec2(0), glm::vec2(50, 0), glm::vec2(400, 100), glm::vec2(0));
    const std::vector<UiQuad> moved = ui.ui.BuildDrawList(glm::ivec2(540, 960)).quads;
    EXPECT_EQ(text.LayoutCount(), 3u);
    EXPECT_GT(moved.front().min.x, first.front().min.x) << "the glyphs follow the rectangle";
    ui.ui.BuildDrawList(glm::ivec2(1080, 1920));
    EXPECT_EQ(text.LayoutCount(), 4u) << "a resized window lays it out anew";
}

TEST(Utf8, DecodesAndReplacesMalformedSequences) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // Well-formed sequences of one to four bytes decode to one code point each. A stray byte such
    // as FF becomes one U+FFFD, an overlong pair or a truncated sequence gives one for each byte,
    // and an encoded surrogate (ED A0 80 would be U+D800) gives a single one for its three bytes.
    const Case cases[] = {
        {"LVL{0}", U"LVL{0}"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\x94", U"\u00E9\u20AC\U0001F354"},
        {"a\xFFz", U"a\uFFFDz"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},
        {"\xE2\x82", U"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", U"\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace Engine
