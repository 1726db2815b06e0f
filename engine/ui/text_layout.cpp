/*
 * Turns UTF-8 text into glyph rectangles with atlas coordinates. Text is decoded, split at
 * newlines, optionally wrapped and measured; the lines then get baselines from the top down, and a
 * pen moves along each one to place its glyphs. Measuring and placing share ScaledFont::Advance,
 * so widths used for alignment agree with the pen's movement. Measuring alone can already make the
 * font rasterise glyphs.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/ui/font.h"
#include "engine/ui/utf8.h"

namespace Engine {

namespace {

// The font at its atlas size, scaled to the wanted pixel size.
struct ScaledFont {
    // Held by reference, so the font must outlive this helper; it is not const because Glyph may
    // rasterise.
    Font& font;
    int atlasSize;
    // Must stay declared after atlasSize, because members are initialised in declaration order and
    // the scale divides by it. A 24 pixel text on a 32 pixel atlas would get 0.75.
    float scale;

    ScaledFont(Font& f, float pixelSize)
        : font(f),
          atlasSize(Font::AtlasSizeFor(pixelSize)),
          scale(std::max(pixelSize, 0.0f) / static_cast<float>(atlasSize)) {}

    float Advance(char32_t codepoint, char32_t next) {
        // This reference is still used after the second Glyph call below, so the font must not
        // move stored glyphs when it adds one.
        const FontGlyph& glyph = font.Glyph(codepoint, atlasSize);
        float advance = glyph.advance;
        // Zero stands for the end of the line, where there is no pair to kern.
        if (next != 0)
            advance += font.Kerning(glyph, font.Glyph(next, atlasSize), atlasSize);
        return advance * scale;
    }
    float Width(std::u32string_view text) {
        float width = 0.0f;
        for (std::size_t i = 0; i < text.size(); ++i)
            width += Advance(text[i], i + 1 < text.size() ? text[i + 1] : 0);
        return width;
    }
};

std::vector<std::u32string> SplitParagraphs(std::u32string_view text) {
    // Starts with one paragraph, so empty text still gives one line, and a trailing newline adds
    // an empty one.
    std::vector<std::u32string> paragraphs(1);
    for (char32_t c : text) {
        if (c == U'\n')
            paragraphs.emplace_back();
        else if (c != U'\r')
            paragraphs.back().push_back(c);
    }
    return paragraphs;
}

// Greedy breaking at spaces; the space at a break belongs to neither line.
void Wrap(ScaledFont& font, const std::u32string& paragraph, float width,
          std::vector<TextLine>& lines) {
    std::u32string line;
    std::size_t at = 0;
    // The bound includes the size itself, so an empty paragraph gets one pass and a trailing space
    // is kept. Leading spaces vanish because nothing is joined to an empty line.
    while (at <= paragraph.size()) {
        std::size_t end = paragraph.find(U' ', at);
        if (end == std::u32string::npos)
            end = paragraph.size();
        std::u32string candidate = line.empty() ? std::u32string() : line + U' ';
        candidate += paragraph.substr(at, end - at);
        // The whole candidate is measured, which counts the space and the kerning around it. If
        // "one two" fits but "one two three" does not, "one two" is stored and "three" starts the
        // next line. An empty line accepts any word, however wide.
        if (!line.empty() && font.Width(candidate) > width) {
            lines.push_back(TextLine{line, font.Width(line), {}});
            line = paragraph.substr(at, end - at);
        } else {
            line = std::move(candidate);
        }
        at = end + 1;
    }
    // Runs for empty paragraphs too, so blank lines keep their height.
    lines.push_back(TextLine{line, font.Width(line), {}});
}

std::vector<TextLine> BreakLines(ScaledFont& font, std::u32string_view text, float width,
                                 bool wrap) {
    std::vector<TextLine> lines;
    for (const std::u32string& paragraph : SplitParagraphs(text)) {
        if (wrap && width > 0.0f)
            Wrap(font, paragraph, width, lines);
        else
            lines.push_back(TextLine{paragraph, font.Width(paragraph), {}});
    }
    return lines;
}

float FirstBaseline(const FontMetrics& metrics, std::size_t lineCount, VerticalAlignment align,
                    const PixelRect& rect) {
    // Needs at least one line, which SplitParagraphs ensures, or the unsigned subtraction would
    // wrap. Two lines with line height 20, ascent 15 and descent -5 make 40; centred in a
    // rectangle from 0 to 100, the top is 70 and the first baseline 55.
    const float block =
        static_cast<float>(lineCount - 1) * metrics.lineHeight + metrics.ascent - metrics.descent;
    float top = rect.max.y;
    if (align == VerticalAlignment::Middle)
        top = rect.Center().y + block * 0.5f;
    else if (align == VerticalAlignment::Bottom)
        top = rect.min.y + block;
    return top - metrics.ascent;
}

float LineStart(float width, HorizontalAlignment align, const PixelRect& rect) {
    if (align == HorizontalAlignment::Center)
        return rect.Center().x - width * 0.5f;
    if (align == HorizontalAlignment::Right)
        return rect.max.x - width;
    return rect.min.x;
}

void PlaceGlyphs(ScaledFont& font, const TextLine& line, std::vector<PlacedGlyph>& glyphs) {
    const glm::vec2 page(static_cast<float>(Font::kPageWidth),
                         static_cast<float>(Font::kPageHeight));
    glm::vec2 pen = line.origin;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        const char32_t c = line.text[i];
        const FontGlyph& glyph = font.font.Glyph(c, font.atlasSize);
        // Blanks add no quad but still move the pen below.
        if (glyph.size.x > 0) {
            PlacedGlyph placed{c, static_cast<std::size_t>(glyph.page), {}, {}, {}, {}};
            placed.min = pen + glyph.bearing * font.scale;
            placed.max = placed.min + glm::vec2(glyph.size) * font.scale;
            // Atlas pixels become fractions of the page: column 256 of 1024 is 0.25.
            placed.uvMin = glm::vec2(glyph.atlasMin) / page;
            placed.uvMax = glm::vec2(glyph.atlasMin + glyph.size) / page;
            glyphs.push_back(placed);
        }
        pen.x += font.Advance(c, i + 1 < line.text.size() ? line.text[i + 1] : 0);
    }
}

}  // namespace

TextLayout LayOutText(Font& font, std::string_view text, const TextSettings& settings,
                      const PixelRect& rect) {
    ScaledFont scaled(font, settings.pixelSize);
    FontMetrics metrics = font.Metrics(scaled.atlasSize);
    // Scaled once here, so the vertical arithmetic that follows is in window pixels.
    metrics = FontMetrics{metrics.ascent * scaled.scale, metrics.descent * scaled.scale,
                          metrics.lineHeight * scaled.scale};
    TextLayout layout;
    layout.lines = BreakLines(scaled, DecodeUtf8(text), rect.Size().x, settings.wrap);
    float baseline = FirstBaseline(metrics, layout.lines.size(), settings.vertical, rect);
    for (TextLine& line : layout.lines) {
        line.origin = glm::vec2(LineStart(line.width, settings.horizontal, rect), baseline);
        baseline -= metrics.lineHeight;
        layout.size.x = std::max(layout.size.x, line.width);
        PlaceGlyphs(scaled, line, layout.glyphs);
    }
    // The same formula as the block height in FirstBaseline; change both together.
    layout.size.y = static_cast<float>(layout.lines.size() - 1) * metrics.lineHeight +
                    metrics.ascent - metrics.descent;
    return layout;
}

float MeasureTextWidth(Font& font, std::string_view text, float pixelSize) {
    ScaledFont scaled(font, pixelSize);
    float widest = 0.0f;
    // With wrapping off, only newlines separate lines, and the zero width is not used.
    for (const TextLine& line : BreakLines(scaled, DecodeUtf8(text), 0.0f, false))
        widest = std::max(widest, line.width);
    return widest;
}

}  // namespace Engine
