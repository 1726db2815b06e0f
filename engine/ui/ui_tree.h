#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/pixel_rect.h"

namespace Engine {

class Canvas;
class SceneObject;

/// One active object of an interface tree with the window rectangle it occupies: its UiRect's,
/// or its parent's when it has none.
struct UiElement {
    SceneObject* object = nullptr;
    PixelRect rect;
    float scale = 1.0f;
};

/// The part of the window the interface keeps out of, as fractions of the window's width
/// (left, right) and height (top, bottom): a phone's notch, rounded corners and home bar.
struct SafeArea {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    /// Each side within 0..kMaxInset (NaN as 0): a wrong report may narrow the interface but
    /// never fold it up.
    SafeArea Clamped() const;
    /// The window of `drawablePixels` without the insets.
    PixelRect Inside(glm::ivec2 drawablePixels) const;

    static constexpr float kMaxInset = 0.25f;
};

/// Lays out the trees of `canvases` (in their drawing order) for a drawable of `drawablePixels`
/// and lists their active objects in drawing order: a parent before its children, siblings in
/// sibling order, each canvas after the ones below it. Stores each UiRect's WorldRect and lets
/// layout groups arrange their children first. A canvas nested in another tree is left to its
/// own pass. The canvases cover the window inside `safeArea` and scale to that part. The list
/// holds plain pointers: use it within one step.
std::vector<UiElement> LayOutCanvases(const std::vector<Canvas*>& canvases,
                                      glm::ivec2 drawablePixels, const SafeArea& safeArea = {});

}  // namespace Engine
