/*
 * Turns a label into textured quads in world space and keeps the set of enabled labels.
 * BuildGlyphs lays the text out in pixels at a limited raster size, scales the result back to
 * world units and places each corner along the camera's or the object's axes. The raster size thus
 * governs sharpness, while the size in the world comes from `size` and the object's scale.
 */
#include "engine/render/world_text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/active_set.h"
#include "engine/core/transform.h"
#include "engine/ui/font.h"

namespace Engine {

namespace {

constexpr float kSmallestPixels = 4.0f;
constexpr float kLargestPixels = 256.0f;

ActiveSet<WorldText>& ActiveTextsSet() {
    static ActiveSet<WorldText> texts("Engine.WorldText.Active");
    return texts;
}

}  // namespace

Font& WorldText::UsedFont() {
    // The default is stored in the public field, so later calls reuse it and the field no longer
    // reads as empty.
    if (!font)
        font = Font::Default();
    return *font;
}

std::vector<WorldGlyph> WorldText::BuildGlyphs(const glm::vec3& cameraRight,
                                               const glm::vec3& cameraUp, float pixelSize) {
    std::vector<WorldGlyph> glyphs;
    // The negated comparison rejects NaN as well as zero and negative sizes.
    if (text.empty() || !(size > 0.0f) || !std::isfinite(size))
        return glyphs;
    TextSettings settings;
    settings.pixelSize = std::isfinite(pixelSize)
                             ? std::clamp(pixelSize, kSmallestPixels, kLargestPixels)
                             : kLargestPixels;
    settings.horizontal = horizontalAlignment;
    settings.vertical = verticalAlignment;
    settings.wrap = false;
    Font& used = UsedFont();
    const TextLayout layout = LayOutText(used, text, settings, PixelRect{});
    const Transform& transform = GetTransform();
    // World units per layout pixel: a size of 0.5 rasterised at 50 pixels per em gives 0.01 before
    // the object's scale.
    const glm::vec3 scale = transform.LossyScale() * (size / settings.pixelSize);
    const glm::vec3 right = (faceCamera ? cameraRight : transform.Right()) * scale.x;
    const glm::vec3 up = (faceCamera ? cameraUp : transform.Up()) * scale.y;
    const glm::vec3 origin = transform.Position();
    for (const PlacedGlyph& placed : layout.glyphs) {
        const auto at = [&](float x, float y) { return origin + right * x + up * y; };
        glyphs.push_back({used.Page(placed.page),
                          {at(placed.min.x, placed.min.y), at(placed.max.x, placed.min.y),
                           at(placed.max.x, placed.max.y), at(placed.min.x, placed.max.y)},
                          placed.uvMin,
                          placed.uvMax});
    }
    return glyphs;
}

const std::vector<Ref<WorldText>>& WorldText::ActiveTexts() {
    return ActiveTextsSet().Members();
}

void WorldText::OnEnabled() {
    ActiveTextsSet().Add(*this);
}

void WorldText::OnDisabled() {
    ActiveTextsSet().Remove(*this);
}

}  // namespace Engine
