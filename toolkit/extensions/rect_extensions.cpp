/*
 * Each setter reads one corner offset back, replaces a single component and writes the pair
 * through RectOffsets, which turns it into a new position and size.
 */
#include "toolkit/extensions/rect_extensions.h"

#include "toolkit/extensions/rect_offsets.h"

namespace Veltro::Extensions {

void RectExtensions::SetLeft(Engine::UiRect& rt, float left) {
    RectOffsets::OffsetMin(rt, {left, RectOffsets::OffsetMin(rt).y});
}

void RectExtensions::SetRight(Engine::UiRect& rt, float right) {
    // Negated because the margin is measured inward: a right margin of 10 is stored as x = -10.
    RectOffsets::OffsetMax(rt, {-right, RectOffsets::OffsetMax(rt).y});
}

void RectExtensions::SetTop(Engine::UiRect& rt, float top) {
    RectOffsets::OffsetMax(rt, {RectOffsets::OffsetMax(rt).x, -top});
}

void RectExtensions::SetBottom(Engine::UiRect& rt, float bottom) {
    RectOffsets::OffsetMin(rt, {RectOffsets::OffsetMin(rt).x, bottom});
}

}  // namespace Veltro::Extensions
