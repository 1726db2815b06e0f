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

/// Lays out the trees of `canvases` (in their drawing order) for a drawable of `drawablePixels`
/// and lists their active objects in drawing order: a parent before its children, siblings in
/// sibling order, each canvas after the ones below it. Stores each UiRect's WorldRect and lets
/// layout groups arrange their children first. A canvas nested in another tree is left to its
/// own pass. The list holds plain pointers: use it within one step.
std::vector<UiElement> LayOutCanvases(const std::vector<Canvas*>& canvases,
                                      glm::ivec2 drawablePixels);

}  // namespace Engine
