#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/pixel_rect.h"

namespace Engine {

/// The rectangle of an interface element, relative to its parent element's rectangle (the
/// nearest ancestor with a UiRect, else the canvas, which covers the window). Anchors are
/// fractions of the parent; positions and sizes are design units (see Canvas). The transform's
/// pose plays no part in interface layout.
class UiRect : public Component {
public:
    /// Where the element's corners hang on the parent, 0..1 each way; equal anchors pin a point,
    /// different ones stretch with the parent.
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    /// The pivot's offset from the point that the anchors and the pivot select.
    glm::vec2 anchoredPosition{0.0f};
    /// The size beyond the anchors' span: the plain size when the anchors meet.
    glm::vec2 sizeDelta{100.0f};
    /// The point of the element (0..1 of its own size) that anchoredPosition places.
    glm::vec2 pivot{0.5f};

    /// Sets everything at once: anchors both at `anchor`.
    void SetRect(glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                 glm::vec2 pivotPoint = glm::vec2(0.5f));
    /// Stretches over the parent between the anchors, inset by `insetMin` (left, bottom) and
    /// `insetMax` (right, top) design units.
    void SetStretch(glm::vec2 min = glm::vec2(0.0f), glm::vec2 max = glm::vec2(1.0f),
                    glm::vec2 insetMin = glm::vec2(0.0f), glm::vec2 insetMax = glm::vec2(0.0f));

    /// The rectangle in window pixels for a parent at `parent` and `scale` pixels per design unit.
    PixelRect Compute(const PixelRect& parent, float scale) const;

    /// The window rectangle from the last layout (a draw or a pointer pass); zero before one.
    const PixelRect& WorldRect() const { return worldRect_; }
    void StoreWorldRect(const PixelRect& rect) { worldRect_ = rect; }

private:
    PixelRect worldRect_;
};

}  // namespace Engine
