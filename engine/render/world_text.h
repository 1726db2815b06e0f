#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/image.h"
#include "engine/ui/text_layout.h"

namespace Engine {

class Font;

/// One glyph of a world text: its corners in world space (bottom left, bottom right, top right,
/// top left) and its part of a font atlas page.
struct WorldGlyph {
    std::shared_ptr<const Image> page;
    std::array<glm::vec3, 4> corners;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

/// A text label placed in the world at its object's position, drawn unlit in the transparent
/// pass with the interface's fonts: UTF-8, "\n" breaks lines, no wrapping. The alignment says
/// which point of the text block sits on the object's position. The label turns to face the
/// camera, or lies in its object's x-y plane, read from a camera looking along the object's +z.
/// The object's scale scales it.
class WorldText : public Component {
public:
    std::string text;
    glm::vec4 color{1.0f};
    /// The font's size (its em) in world units.
    float size = 0.5f;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    bool faceCamera = true;
    /// Drawn over the world, never hidden by what stands in front of it: a label is there to
    /// be read.
    bool drawOnTop = true;
    /// A rim of this colour around every glyph, `outlineWidth` em wide, so that the text reads
    /// on light and dark ground alike; none while its alpha is 0.
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.06f;
    /// Empty: Font::Default().
    std::shared_ptr<Font> font;

    /// The font in use; throws FontError when none is set and no default font is found.
    Font& UsedFont();
    /// The glyphs for a camera with these world axes, rasterised at `pixelSize` pixels per em
    /// (the size the label shows at on screen keeps it sharp).
    std::vector<WorldGlyph> BuildGlyphs(const glm::vec3& cameraRight, const glm::vec3& cameraUp,
                                        float pixelSize);

    /// The enabled labels on active objects of every world, in the order they were enabled.
    static const std::vector<Ref<WorldText>>& ActiveTexts();

    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Engine
