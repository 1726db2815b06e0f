#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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

    /// How often the text has been laid out: a label whose text, size, rectangle and settings
    /// stay the same is laid out once and drawn from that layout afterwards.
    std::uint64_t LayoutCount() const { return layouts_; }

private:
    const TextLayout& Cached(const PixelRect& rect, float scale);

    struct Key {
        std::string text;
        Font* font = nullptr;
        std::size_t pages = 0;
        float pixelSize = 0.0f;
        PixelRect rect;
        HorizontalAlignment horizontal = HorizontalAlignment::Center;
        VerticalAlignment vertical = VerticalAlignment::Middle;
        bool wrap = true;
        bool operator==(const Key&) const = default;
    };
    std::optional<Key> key_;
    TextLayout layout_;
    std::uint64_t layouts_ = 0;
};

}  // namespace Engine
