#pragma once

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/ui/pixel_rect.h"
#include "engine/ui/ui_draw_list.h"

namespace Engine {

/// Base of the interface elements that draw (images, texts): a colour, a tint that a button
/// sets for its looks, and whether the element takes pointer events. Drawn in the rectangle of
/// the UiRect on the same object.
class UiGraphic : public Component {
public:
    /// RGBA, 0..1; multiplied into the sprite or glyph colours.
    glm::vec4 color{1.0f};
    /// When true, the pointer over the element hits it (and blocks what lies beneath).
    bool raycastTarget = true;

    /// A multiplier over `color` owned by whatever gives the element looks (a Button).
    const glm::vec4& Tint() const { return tint_; }
    void Tint(const glm::vec4& tint) { tint_ = tint; }
    glm::vec4 DrawColor() const { return color * tint_; }

    /// Appends this element's quads for its rectangle `rect` at `scale` pixels per design unit.
    virtual void AppendQuads(const PixelRect& rect, float scale, UiDrawList& list) = 0;

private:
    glm::vec4 tint_{1.0f};
};

}  // namespace Engine
