/*
 * Places an element inside its parent: both setters write the same anchor fields, from which
 * Compute derives window pixels.
 */
#include "engine/ui/ui_rect.h"

namespace Engine {

void UiRect::SetRect(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotPoint;
}

void UiRect::SetStretch(glm::vec2 min, glm::vec2 max, glm::vec2 insetMin, glm::vec2 insetMax) {
    anchorMin = min;
    anchorMax = max;
    // Across a 200-pixel parent at scale 1, insets of 10 and 30 give sizeDelta -40 and position
    // -10, so the element spans 10 to 170.
    sizeDelta = -(insetMin + insetMax);
    pivot = glm::vec2(0.5f);
    anchoredPosition = (insetMin - insetMax) * 0.5f;
}

PixelRect UiRect::Compute(const PixelRect& parent, float scale) const {
    const glm::vec2 parentSize = parent.Size();
    const glm::vec2 spanMin = parent.min + parentSize * anchorMin;
    const glm::vec2 spanMax = parent.min + parentSize * anchorMax;
    const glm::vec2 size = spanMax - spanMin + sizeDelta * scale;
    // Only design units are scaled; the span is already in pixels.
    const glm::vec2 pivotAt = spanMin + (spanMax - spanMin) * pivot + anchoredPosition * scale;
    PixelRect rect;
    rect.min = pivotAt - size * pivot;
    rect.max = rect.min + size;
    return rect;
}

}  // namespace Engine
