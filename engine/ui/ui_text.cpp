#include "engine/ui/ui_text.h"

#include "engine/ui/font.h"

namespace Engine {

Font& UiText::UsedFont() {
    if (!font)
        font = Font::Default();
    return *font;
}

TextLayout UiText::LayOut(const PixelRect& rect, float scale) {
    TextSettings settings;
    settings.pixelSize = fontSize * scale;
    settings.horizontal = horizontalAlignment;
    settings.vertical = verticalAlignment;
    settings.wrap = wrap;
    return LayOutText(UsedFont(), text, settings, rect);
}

void UiText::AppendQuads(const PixelRect& rect, float scale, UiDrawList& list) {
    if (text.empty())
        return;
    const TextLayout layout = LayOut(rect, scale);
    const glm::vec4 clip = clipToRect ? glm::vec4(rect.min, rect.max) : glm::vec4(0.0f);
    for (const PlacedGlyph& glyph : layout.glyphs) {
        UiQuad quad;
        quad.min = glyph.min;
        quad.max = glyph.max;
        quad.uvMin = glyph.uvMin;
        quad.uvMax = glyph.uvMax;
        quad.color = DrawColor();
        quad.image = font->Page(glyph.page);
        quad.clip = clip;
        list.quads.push_back(std::move(quad));
    }
}

}  // namespace Engine
