/*
 * Turns an image element into at most one quad: MakeQuad fills it and cuts it if asked, and
 * AppendQuads adds the result to the frame's list.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>

namespace Engine {

namespace {

// Cuts the quad and its uvs along `axis` at `fraction` of the way from its minimum edge.
void CutQuad(UiQuad& quad, int axis, float fraction) {
    // Position and uv are cut alike, so the sprite is cropped, not squeezed: x from 100 to 300 at
    // 0.25 ends at 150.
    quad.max[axis] = quad.min[axis] + (quad.max[axis] - quad.min[axis]) * fraction;
    quad.uvMax[axis] = quad.uvMin[axis] + (quad.uvMax[axis] - quad.uvMin[axis]) * fraction;
}

}  // namespace

bool UiImage::MakeQuad(const PixelRect& rect, UiQuad& quad) const {
    quad = UiQuad{};
    quad.min = rect.min;
    quad.max = rect.max;
    quad.uvMin = uvMin;
    quad.uvMax = uvMax;
    quad.color = DrawColor();
    quad.image = sprite;
    if (type != ImageType::Filled)
        return true;
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    // The negated test also rejects a NaN fill.
    if (!(fill > 0.0f))
        return false;
    CutQuad(quad, fillMethod == FillMethod::Horizontal ? 0 : 1, fill);
    return true;
}

void UiImage::AppendQuads(const PixelRect& rect, float scale, UiDrawList& list) {
    (void)scale;
    UiQuad quad;
    if (MakeQuad(rect, quad))
        list.quads.push_back(std::move(quad));
}

}  // namespace Engine
