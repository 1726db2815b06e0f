#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/ref.h"
#include "engine/render/image.h"
#include "engine/ui/ui_graphic.h"

namespace Engine {

class Joystick;

/// Draws an on-screen Joystick while it is held: a ring of the joystick's radius around its
/// centre and a knob where its knob is; nothing while released. The joystick's pixels (of its
/// `screenSize`) are mapped onto this element's rectangle, so put the view on an object under a
/// canvas with no UiRect (it then covers the window). Never takes the pointer, so presses reach
/// the joystick and the world.
class JoystickView : public UiGraphic {
public:
    JoystickView() { raycastTarget = false; }

    /// Empty: the Joystick on this view's own object, if any.
    Ref<Engine::Joystick> joystick;
    /// Multiplied with the element's colour and tint.
    glm::vec4 ringColor{1.0f, 1.0f, 1.0f, 0.35f};
    glm::vec4 knobColor{1.0f, 1.0f, 1.0f, 0.8f};
    /// Empty: a generated ring and a generated disc.
    std::shared_ptr<const Image> ringSprite;
    std::shared_ptr<const Image> knobSprite;
    /// The knob's diameter as a fraction of the ring's.
    float knobScale = 0.5f;

    /// The ring's and then the knob's quad in `rect`; none while the joystick is not held.
    std::vector<UiQuad> MakeQuads(const PixelRect& rect) const;
    void AppendQuads(const PixelRect& rect, float scale, UiDrawList& list) override;

    static std::shared_ptr<const Image> DefaultRing();
    static std::shared_ptr<const Image> DefaultKnob();

private:
    const Engine::Joystick* UsedJoystick() const;
};

}  // namespace Engine
