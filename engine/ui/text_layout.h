#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/pixel_rect.h"

namespace Engine {

class Font;

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextSettings {
    float pixelSize = 32.0f;
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    /// Breaks lines between words where a line would pass the rectangle's width (a single word
    /// wider than that keeps a line of its own).
    bool wrap = true;
};

/// One glyph placed in window pixels, with its part of the font's atlas page.
struct PlacedGlyph {
    char32_t codepoint = 0;
    std::size_t page = 0;
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

struct TextLine {
    std::u32string text;
    float width = 0.0f;
    glm::vec2 origin{0.0f};  ///< the pen's start on the baseline
};

/// A text laid out in a rectangle: its lines, its visible glyphs (blanks have none) and the size
/// of the whole block.
struct TextLayout {
    std::vector<TextLine> lines;
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0.0f};
};

/// Lays out UTF-8 `text` in `rect`; "\n" starts a new line. Rasterises what it needs.
TextLayout LayOutText(Font& font, std::string_view text, const TextSettings& settings,
                      const PixelRect& rect);
/// The width of the widest line of `text` at `pixelSize`, unwrapped.
float MeasureTextWidth(Font& font, std::string_view text, float pixelSize);

}  // namespace Engine
