#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {

/// The root of an interface tree. Its elements are laid out in a design space of 1080 x 1920
/// units scaled to the window, and the canvas itself covers the whole window.
///
/// The scale factor blends the width ratio and the height ratio geometrically:
/// scale = (w / 1080)^(1 - match) * (h / 1920)^match. Any window of the design's aspect
/// (540 x 960, 1080 x 1920) gets exactly its ratio whatever `matchWidthOrHeight` is; a wider or
/// taller window gets a compromise, with 0 fitting the width and 1 the height.
class Canvas : public Component {
public:
    static constexpr glm::vec2 kDesignSize{1080.0f, 1920.0f};

    /// 0: scale by the width, 1: by the height, between: a blend (see above).
    float matchWidthOrHeight = 0.5f;
    /// When set, the window's shorter side spans the design's shorter side (1080 units) and
    /// `matchWidthOrHeight` is not used: a portrait phone of any length keeps its width, and a
    /// landscape window lays out over 1080 units of height and as many as its width gives. A
    /// window squarer than 9:16 (a 4:3 screen) spans at least the design's 1920 units along its
    /// longer side, so that what stands at its two ends leaves as much room between them.
    bool matchShorterSide = false;
    /// Canvases draw in increasing sort order (later ones on top, and hit first); equal orders
    /// draw in the order the canvases were enabled.
    int sortOrder = 0;

    /// Design units to window pixels for a drawable of `drawablePixels`; 1 for an empty window.
    float ScaleFactor(glm::ivec2 drawablePixels) const;
    /// The scale factor of a canvas that matches the shorter side, for pixels of a window of
    /// that size: what converts between its pixels and that canvas's units.
    static float ShorterSideScale(glm::vec2 drawablePixels);

    /// The live canvases of `world` in drawing order.
    static std::vector<Canvas*> Live(const Engine::World& world);

    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Engine
