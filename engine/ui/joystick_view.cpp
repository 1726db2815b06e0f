/*
 * Turns the state of a held joystick into two tinted quads, the ring and then the knob. MakeQuads
 * reads the joystick and maps its pixels onto the element's rectangle, and AppendQuads moves the
 * result into the draw list. Where no sprite is set, a round alpha mask is generated on first use
 * and shared by all views.
 */
#include "engine/ui/joystick_view.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/scene_object.h"
#include "engine/input/joystick.h"

namespace Engine {

namespace {

constexpr int kSpriteSize = 64;

// A white sprite whose alpha at each pixel is `coverage` of its distance from the centre
// (0 at the centre, 1 at the rim).
std::shared_ptr<const Image> RoundSprite(const std::function<float(float)>& coverage) {
    auto image = std::make_shared<Image>(kSpriteSize, kSpriteSize);
    const float half = kSpriteSize * 0.5f;
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            // Samples at pixel centres. The corners lie beyond the rim, at about 1.39, where both
            // default shapes go negative and the clamp makes them clear.
            const float r = glm::length(glm::vec2(x + 0.5f - half, y + 0.5f - half)) / half;
            const float alpha = std::clamp(coverage(r), 0.0f, 1.0f);
            // Only the alpha byte is written; the colour bytes stay as the Image constructor left
            // them.
            image->pixels[(static_cast<std::size_t>(y) * kSpriteSize + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return image;
}

UiQuad Centred(glm::vec2 centre, glm::vec2 halfSize, const glm::vec4& color,
               std::shared_ptr<const Image> image) {
    UiQuad quad;
    quad.min = centre - halfSize;
    quad.max = centre + halfSize;
    quad.color = color;
    quad.image = std::move(image);
    return quad;
}

}  // namespace

std::shared_ptr<const Image> JoystickView::DefaultRing() {
    // A band in the outer eighth, with a faint fill inside it, soft at both edges.
    static const std::shared_ptr<const Image> ring = RoundSprite([](float r) {
        // The band peaks at 0.92 and reaches zero at 0.84 and 1.0. Multiplying by 4 makes it solid
        // from 0.86 to 0.98, leaving soft edges 0.02 wide.
        const float band = 1.0f - std::abs(r - 0.92f) / 0.08f;
        return std::max(band * 4.0f, r < 0.92f ? 0.15f : 0.0f);
    });
    return ring;
}

std::shared_ptr<const Image> JoystickView::DefaultKnob() {
    // Solid out to 0.9375 of the radius, then fades over the last sixteenth, which is two pixels
    // of this sprite.
    static const std::shared_ptr<const Image> knob =
        RoundSprite([](float r) { return (1.0f - r) * 16.0f; });
    return knob;
}

const Engine::Joystick* JoystickView::UsedJoystick() const {
    if (joystick)
        return joystick.TryGet();
    return Object().GetComponent<Engine::Joystick>();
}

std::vector<UiQuad> JoystickView::MakeQuads(const PixelRect& rect) const {
    const Engine::Joystick* stick = UsedJoystick();
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes,
    // before the division below.
    if (!stick || !stick->IsHeld() || !(stick->screenSize.x > 0.0f) ||
        !(stick->screenSize.y > 0.0f))
        return {};
    // Each axis scales separately. A 960x540 joystick screen in a 1920x1080 rectangle gives 2, so
    // a radius of 50 becomes a half size of 100.
    const glm::vec2 scale = rect.Size() / stick->screenSize;
    const auto toRect = [&](glm::vec2 pixel) { return rect.min + pixel * scale; };
    const glm::vec2 ringHalf = scale * std::max(stick->radius, 0.0f);
    const glm::vec2 knobHalf = ringHalf * std::max(knobScale, 0.0f);
    const glm::vec4 tint = DrawColor();
    return {Centred(toRect(stick->Centre()), ringHalf, ringColor * tint,
                    ringSprite ? ringSprite : DefaultRing()),
            Centred(toRect(stick->Knob()), knobHalf, knobColor * tint,
                    knobSprite ? knobSprite : DefaultKnob())};
}

void JoystickView::AppendQuads(const PixelRect& rect, float scale, UiDrawList& list) {
    (void)scale;
    for (UiQuad& quad : MakeQuads(rect))
        list.quads.push_back(std::move(quad));
}

}  // namespace Engine
