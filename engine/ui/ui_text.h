#pragma once

#include <memory>
#include <string>

#include "engine/ui/text_layout.h"
#include "engine/ui/ui_graphic.h"

namespace Engine {

class Font;

/// A text label drawn in its rectangle: UTF-8, "\n" breaks lines, long lines wrap between words
/// (unless `wrap` is off); what still passes the rectangle shows unless `clipToRect` is set.
class UiText : public UiGraphic {
public:
    UiText() { raycastTarget = false; }

    std::string text;
    /// Empty: Font::Default().
    std::shared_ptr<Font> font;
    /// Design units (scaled by the canvas like every other size).
    float fontSize = 36.0f;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    bool wrap = true;
    bool clipToRect = false;

    /// The font in use; throws FontError when none is set and no default font is found.
    Font& UsedFont();
    /// The layout in `rect` at `scale` pixels per design unit.
    TextLayout LayOut(const PixelRect& rect, float scale);
    void AppendQuads(const PixelRect& rect, float scale, UiDrawList& list) override;
};

}  // namespace Engine
