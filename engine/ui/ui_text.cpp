/*
 * Draws a label as one quad per glyph, redoing the layout only when something it depends on has
 * changed. LayOut and AppendQuads share that single cached layout, so alternating between two
 * rectangles lays the text out each time.
 */
#include "engine/ui/ui_text.h"

#include "engine/ui/font.h"

namespace Engine {

Font& UiText::UsedFont() {
    // The default is stored in the label, so later calls keep using it.
    if (!font)
        font = Font::Default();
    return *font;
}

TextLayout UiText::LayOut(const PixelRect& rect, float scale) {
    return Cached(rect, scale);
}

const TextLayout& UiText::Cached(const PixelRect& rect, float scale) {
    Font& used = UsedFont();
    // The page count is part of the key, so a page added while laying out other text also forces a
    // new layout.
    Key key{text,
            &used,
            used.PageCount(),
            fontSize * scale,
            rect,
            horizontalAlignment,
            verticalAlignment,
            wrap};
    if (key_ && *key_ == key)
        return layout_;
    TextSettings settings;
    settings.pixelSize = key.pixelSize;
    settings.horizontal = horizontalAlignment;
    settings.vertical = verticalAlignment;
    settings.wrap = wrap;
    layout_ = LayOutText(used, text, settings, rect);
    // Laying out may rasterise glyphs onto a new page: the key holds the count after that.
    key.pages = used.PageCount();
    // Stored only once the layout has succeeded; an exception leaves the previous key and layout
    // paired.
    key_ = std::move(key);
    ++layouts_;
    return layout_;
}

void UiText::AppendQuads(const PixelRect& rect, float scale, UiDrawList& list) {
    if (text.empty())
        return;
    const TextLayout& layout = Cached(rect, scale);
    const glm::vec4 clip = clipToRect ? glm::vec4(rect.min, rect.max) : glm::vec4(0.0f);
    for (const PlacedGlyph& glyph : layout.glyphs) {
        UiQuad quad;
        quad.min = glyph.min;
        quad.max = glyph.max;
        quad.uvMin = glyph.uvMin;
        quad.uvMax = glyph.uvMax;
        quad.color = DrawColor();
        // `font` is set by now, because Cached went through UsedFont.
        quad.image = font->Page(glyph.page);
        quad.clip = clip;
        list.quads.push_back(std::move(quad));
    }
}

}  // namespace Engine
