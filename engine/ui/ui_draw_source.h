#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/ui_draw_list.h"

namespace Engine {

/// The system that hands the renderer the interface's quads each frame. The renderer finds it
/// with World::GetSystem<UiDrawSource>() and draws the list over the 3D view.
class UiDrawSource {
public:
    virtual ~UiDrawSource() = default;
    /// Lays the interface out for a framebuffer of `drawablePixels` and returns what to draw;
    /// the list must stay valid until the next call.
    virtual const UiDrawList& BuildDrawList(glm::ivec2 drawablePixels) = 0;
};

}  // namespace Engine
