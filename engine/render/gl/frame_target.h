#pragma once

// Internal to the renderer.
#include "engine/render/gl/gl_api.h"

#include <glm/vec2.hpp>

#include "engine/render/image.h"

namespace Engine {

/// The framebuffer each frame is drawn into before it is copied to the window. It keeps the
/// last frame after the swap, so a screenshot reads what was shown. In the browser the canvas's
/// own framebuffer is drawn into instead (no copy), and a capture must come within the frame.
class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    /// Binds it for drawing, resized to `size` first when needed.
    void Bind(glm::ivec2 size);
    /// Copies the picture to the window's framebuffer.
    void Present() const;
    /// The picture's pixels, row 0 at the bottom. Throws std::logic_error before any frame.
    Image Read() const;
    glm::ivec2 Size() const { return size_; }

private:
    void Allocate(glm::ivec2 size);
    void Release();

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    glm::ivec2 size_{0, 0};
};

}  // namespace Engine
