/*
 * Derives the two corner offsets from position, size and pivot, and writes a corner by splitting
 * its change between size and position.
 */
#include "toolkit/extensions/rect_offsets.h"

#include "engine/ui/ui_rect.h"

namespace Veltro::Extensions {

glm::vec2 RectOffsets::OffsetMin(const Engine::UiRect& rt) {
    return rt.anchoredPosition - rt.sizeDelta * rt.pivot;
}

glm::vec2 RectOffsets::OffsetMax(const Engine::UiRect& rt) {
    return rt.anchoredPosition + rt.sizeDelta * (glm::vec2(1.0f) - rt.pivot);
}

void RectOffsets::OffsetMin(Engine::UiRect& rt, glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMin(rt);
    // With pivot 0.5, size 100 and position 0, moving this corner from -50 to -40 gives size 90
    // and position 5, so the opposite corner stays at 50.
    rt.sizeDelta -= change;
    rt.anchoredPosition += change * (glm::vec2(1.0f) - rt.pivot);
}

void RectOffsets::OffsetMax(Engine::UiRect& rt, glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMax(rt);
    rt.sizeDelta += change;
    rt.anchoredPosition += change * rt.pivot;
}

}  // namespace Veltro::Extensions
